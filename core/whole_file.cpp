#include "core/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "core/regular_file.h"

namespace zenbrio {

namespace {

// A name of its own for every write, so that writers of the same file at the same time (the
// threads of a batch, the window and the command) never write into each other's data. A
// leading dot keeps the file out of the database list while it is being written.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
  static std::atomic<uint64_t> writes{0};
  static const uint64_t run = std::random_device{}();
  const uint64_t tag = run * 0x9E3779B97F4A7C15u + writes++;
  return target.parent_path() /
         ("." + target.filename().string() + "." + std::to_string(tag % 100000000u) + ".part");
}

bool writeFully(int descriptor, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// The bytes reach the disk before the file is renamed into place, so that a power cut cannot
// leave an empty file where a good one was. The file is made anew, never opened over one that
// is there, and removed again when it cannot be written whole.
bool writeDurably(const std::filesystem::path& file, const std::string& bytes) {
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  bool ok = writeFully(descriptor, bytes);
  ok = ok && ::fsync(descriptor) == 0;
  ok = ::close(descriptor) == 0 && ok;
  std::error_code error;
  if (!ok) std::filesystem::remove(file, error);
  return ok;
}

// Makes the rename itself durable.
void syncFolder(const std::filesystem::path& folder) {
  const int descriptor =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

bool writeWholeFile(const std::string& path, const std::string& bytes) {
  const std::filesystem::path target(path);
  const std::filesystem::path temporary = temporaryBeside(target);
  if (!writeDurably(temporary, bytes)) return false;
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  syncFolder(target.parent_path());
  return true;
}

bool readWholeFile(const std::string& path, std::string& bytes, uint64_t limit) {
  RegularFile file(path);
  if (!file.isOpen() || file.size() > limit) return false;
  bytes.clear();
  bytes.reserve(static_cast<std::size_t>(file.size()) + 1);  // one allocation for a whole file
  std::vector<char> piece(std::size_t{64} * 1024);
  // A file that grows while it is read stops at one byte over the limit.
  while (bytes.size() <= limit) {
    const std::size_t got = file.read(piece.data(), piece.size());
    if (got == 0) break;
    bytes.append(piece.data(), got);
  }
  return bytes.size() <= limit;
}

}  // namespace zenbrio
