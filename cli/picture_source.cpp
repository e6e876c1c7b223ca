#include "cli/picture_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "cli/picture_fit.h"
#include "core/picture/picture_refusal.h"

namespace zenbrio::cli {

namespace {

constexpr const char* Missing = "ファイルが見つかりません";
constexpr const char* CannotOpen = "ファイルを開けません";

// The largest file read into memory: as large as the largest picture's pixels.
constexpr uint64_t StandardInputLimit = uint64_t{PictureLimitMegabytes} << 20;

PictureSource refusedWith(std::string reason) {
  return {PictureBytes::ofMemory({}), std::move(reason)};
}

}  // namespace

PictureSource pictureFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    return refusedWith(errno == ENOENT || errno == ENOTDIR ? Missing : CannotOpen);
  PictureBytes bytes = PictureBytes::ofFile(path);
  if (S_ISREG(status.st_mode) && !bytes.isOpen()) return refusedWith(CannotOpen);
  if (!bytes.isOpen()) return refusedWith(unreadableText());
  return {std::move(bytes), std::nullopt};
}

PictureSource standardInput(bool readOnce) {
  return {PictureBytes::ofStream(STDIN_FILENO, StandardInputLimit, readOnce), std::nullopt};
}

}  // namespace zenbrio::cli
