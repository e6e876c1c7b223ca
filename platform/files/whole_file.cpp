#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files/regular_file.h"
#include "platform/files/temporary_files.h"

namespace zenbrio {

namespace {

std::string folderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path().string() : ".";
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

// The bytes reach the disk before the file takes a name, so that a power cut cannot leave an
// empty or half-written file where a good one was. Closes the descriptor.
bool fillDurably(int descriptor, const std::string& bytes) {
  bool ok = writeFully(descriptor, bytes);
  ok = ok && ::fsync(descriptor) == 0;
  return ::close(descriptor) == 0 && ok;
}

bool renameOver(const std::string& temporary, const std::filesystem::path& target) {
  if (::rename(temporary.c_str(), target.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

// A file that replaces another keeps the old one's permissions: a result made read-only stays
// read-only. A new file gets the usual ones of the umask.
void keepMode(int descriptor, const std::filesystem::path& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(descriptor, old.st_mode & 07777);
}

enum class Outcome { Written, Failed, Unsupported };

// The file is written without a name, so that nothing of it is left when the run is stopped in
// any way, even killed; a new file then takes its name whole in one step, and an old one is
// replaced through a temporary name that is there only between two calls.
Outcome writeUnnamed(const std::filesystem::path& target, const std::string& bytes) {
  const int descriptor = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (descriptor < 0)
    return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? Outcome::Unsupported
                                                                     : Outcome::Failed;
  keepMode(descriptor, target);
  const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
  const auto link = [&](const std::string& name) {
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  };
  if (!writeFully(descriptor, bytes) || ::fsync(descriptor) != 0) {
    ::close(descriptor);
    return Outcome::Failed;
  }
  Outcome outcome = Outcome::Written;
  if (!link(target.string())) {
    if (errno == EEXIST) {
      const NamedTemporary temporary(temporaryBeside(target.string()));
      if (!temporary.mayBeMade() || !link(temporary.path()) ||
          !renameOver(temporary.path(), target))
        outcome = Outcome::Failed;
    } else {
      outcome = Outcome::Unsupported;  // no /proc to name the file by
    }
  }
  ::close(descriptor);
  return outcome;
}

// Where a file cannot be made without a name: a named temporary file, which is removed when it
// cannot be written whole and when the run is stopped by a signal.
bool writeNamed(const std::filesystem::path& target, const std::string& bytes) {
  const NamedTemporary temporary(temporaryBeside(target.string()));
  if (!temporary.mayBeMade()) return false;
  const int descriptor =
      ::open(temporary.path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  keepMode(descriptor, target);
  if (!fillDurably(descriptor, bytes)) {
    ::unlink(temporary.path().c_str());
    return false;
  }
  return renameOver(temporary.path(), target);
}

}  // namespace

void syncFolder(const std::string& folder) {
  const int descriptor =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

bool writeWholeFile(const std::string& path, const std::string& bytes, FolderSync folderSync) {
  const std::filesystem::path target(path);
  Outcome outcome = writeUnnamed(target, bytes);
  if (outcome == Outcome::Unsupported)
    outcome = writeNamed(target, bytes) ? Outcome::Written : Outcome::Failed;
  if (outcome != Outcome::Written) return false;
  if (folderSync == FolderSync::Now) syncFolder(folderOf(target));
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
