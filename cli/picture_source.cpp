#include "cli/picture_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "cli/language.h"
#include "cli/picture_fit.h"
#include "core/picture/picture_refusal.h"

namespace zenbrio::cli {

namespace {

// The largest file read into memory: as large as the largest picture's pixels.
constexpr uint64_t StandardInputLimit = uint64_t{PictureLimitMegabytes} << 20;

PictureSource refusedWith(std::string reason) {
  return {PictureBytes::ofMemory({}), std::move(reason)};
}

}  // namespace

PictureSource pictureFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    return refusedWith(
        said(errno == ENOENT || errno == ENOTDIR ? Refusal::FileNotFound : Refusal::CannotOpen));
  PictureBytes bytes = PictureBytes::ofFile(path);
  if (S_ISREG(status.st_mode) && !bytes.isOpen()) return refusedWith(said(Refusal::CannotOpen));
  if (!bytes.isOpen()) return refusedWith(unreadableText());
  return {std::move(bytes), std::nullopt};
}

PictureSource standardInput() {
  std::string bytes;
  std::array<char, 1 << 16> buffer;
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refusedWith(unreadableText());
    if (got == 0) return {PictureBytes::ofMemory(std::move(bytes)), std::nullopt};
    if (bytes.size() + static_cast<std::size_t>(got) > StandardInputLimit)
      return refusedWith(said(Refusal::TooLarge));
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

}  // namespace zenbrio::cli
