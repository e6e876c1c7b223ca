#include "cli/picture_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "cli/language.h"
#include "cli/picture_fit.h"
#include "core/picture/picture_kind.h"
#include "core/picture/picture_refusal.h"

namespace zenbrio::cli {

namespace {

// The largest file read into memory: as large as the largest picture's pixels.
constexpr uint64_t StandardInputLimit = uint64_t{PictureLimitMegabytes} << 20;

PictureSource refusedWith(std::string reason) {
  return {.bytes = PictureBytes::ofMemory({}), .refusal = std::move(reason)};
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
  return {.bytes = std::move(bytes), .refusal = std::nullopt};
}

PictureSource standardInput(bool readOnce) {
  // One stream for the run: what a first look read of it stays there for its picture.
  static const PictureBytes stream =
      PictureBytes::ofStream(STDIN_FILENO, StandardInputLimit, readOnce);
  return {.bytes = stream, .refusal = std::nullopt};
}

bool standardInputIsOtherKind() {
  const std::string first = standardInput(true).bytes.first(PictureKindBytes);
  return pictureKindOf(first) == PictureKind::Unknown && !mayBeginPicture(first);
}

}  // namespace zenbrio::cli
