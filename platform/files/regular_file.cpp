/*
 * Opens ordinary files for reading and owns their descriptor until destruction. A refused path
 * leaves the descriptor at -1, on which both reads return 0.
 */
#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zenbrio {

RegularFile::RegularFile(const std::string& path) {
  // Without O_NONBLOCK opening a FIFO would wait for a writer before the check below.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat status {};
  // The check is made on the open descriptor, not the path, so it concerns the very file that will
  // be read.
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return;
  }
  descriptor_ = descriptor;
  size_ = static_cast<uint64_t>(status.st_size);
}

RegularFile::~RegularFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::size_t RegularFile::read(void* buffer, std::size_t count) {
  if (descriptor_ < 0) return 0;
  for (;;) {
    const ssize_t got = ::read(descriptor_, buffer, count);
    if (got >= 0) return static_cast<std::size_t>(got);
    // A call interrupted by a signal before any data arrived is repeated; other errors look like
    // the end of the file to the caller.
    if (errno != EINTR) return 0;
  }
}

std::size_t RegularFile::readAt(uint64_t offset, void* buffer, std::size_t count) {
  if (descriptor_ < 0) return 0;
  for (;;) {
    // pread takes its own offset and does not move the file position that `read` advances.
    const ssize_t got = ::pread(descriptor_, buffer, count, static_cast<off_t>(offset));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;
  }
}

}  // namespace zenbrio
