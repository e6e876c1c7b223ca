#include "core/picture/picture_kind.h"

namespace zenbrio {

namespace {

bool startsWith(std::string_view bytes, std::string_view signature) {
  return bytes.substr(0, signature.size()) == signature;
}

}  // namespace

PictureKind pictureKindOf(std::string_view firstBytes) {
  using namespace std::string_view_literals;
  if (startsWith(firstBytes, "\x89PNG\r\n\x1a\n"sv)) return PictureKind::Png;
  // The start-of-image marker alone, by which Qt's readers tell a JPEG too.
  if (startsWith(firstBytes, "\xFF\xD8"sv)) return PictureKind::Jpeg;
  if (startsWith(firstBytes, "GIF87a"sv) || startsWith(firstBytes, "GIF89a"sv))
    return PictureKind::Gif;
  if (startsWith(firstBytes, "BM"sv)) return PictureKind::Bmp;
  return PictureKind::Unknown;
}

}  // namespace zenbrio
