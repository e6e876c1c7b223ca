#include "support/failing_writes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstddef>

namespace {

std::atomic<int> failingWrites{0};
std::atomic<int> withoutUnnamedFiles{0};

bool isOrdinaryFile(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// The mode argument is there only when the flags make a file.
mode_t modeOf(int flags, va_list arguments) {
  if ((flags & O_CREAT) == 0 && (flags & O_TMPFILE) != O_TMPFILE) return 0;
  return static_cast<mode_t>(va_arg(arguments, int));
}

// Whether an open that asks for a file without a name is refused, as where O_TMPFILE is not
// supported.
bool refusesUnnamed(int flags) {
  if (withoutUnnamedFiles.load() <= 0 || (flags & O_TMPFILE) != O_TMPFILE) return false;
  errno = EOPNOTSUPP;
  return true;
}

}  // namespace

// The linker sends the program's calls to these (-Wl,--wrap=write,--wrap=open,--wrap=open64),
// and their __real_ names to the C library's.
extern "C" {
ssize_t __real_write(int descriptor, const void* bytes, std::size_t count);
int __real_open(const char* path, int flags, ...);
int __real_open64(const char* path, int flags, ...);

ssize_t __wrap_write(int descriptor, const void* bytes, std::size_t count) {
  if (failingWrites.load() == 0 || !isOrdinaryFile(descriptor))
    return __real_write(descriptor, bytes, count);
  [[maybe_unused]] const ssize_t half = __real_write(descriptor, bytes, count / 2);
  errno = ENOSPC;
  return -1;
}

int __wrap_open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return refusesUnnamed(flags) ? -1 : __real_open(path, flags, mode);
}

int __wrap_open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return refusesUnnamed(flags) ? -1 : __real_open64(path, flags, mode);
}
}

namespace zenbrio::test {

WritesFailAfterOpening::WritesFailAfterOpening() {
  ++failingWrites;
}

WritesFailAfterOpening::~WritesFailAfterOpening() {
  --failingWrites;
}

NoUnnamedFiles::NoUnnamedFiles() {
  ++withoutUnnamedFiles;
}

NoUnnamedFiles::~NoUnnamedFiles() {
  --withoutUnnamedFiles;
}

}  // namespace zenbrio::test
