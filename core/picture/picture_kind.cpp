/*
 * Tells a picture's kind by comparing its first bytes with one table of signatures, which both the
 * full match and the cut-off test read.
 */
#include "core/picture/picture_kind.h"

#include <algorithm>
#include <array>

namespace zenbrio {

namespace {

using namespace std::string_view_literals;

// A signature longer than PictureKindBytes would need that constant raised; PNG's already uses all
// 8.
struct Signature {
  std::string_view bytes;
  PictureKind kind;
};

// A JPEG: a start-of-image marker followed by the first marker of the header.
constexpr std::array<Signature, 5> Signatures = {{
    {"\x89PNG\r\n\x1a\n"sv, PictureKind::Png},
    {"\xFF\xD8\xFF"sv, PictureKind::Jpeg},
    {"GIF87a"sv, PictureKind::Gif},
    {"GIF89a"sv, PictureKind::Gif},
    {"BM"sv, PictureKind::Bmp},
}};

}  // namespace

PictureKind pictureKindOf(std::string_view firstBytes) {
  for (const Signature& signature : Signatures)
    if (firstBytes.substr(0, signature.bytes.size()) == signature.bytes) return signature.kind;
  return PictureKind::Unknown;
}

bool mayBeginPicture(std::string_view firstBytes) {
  return std::any_of(Signatures.begin(), Signatures.end(), [&](const Signature& signature) {
    // Strictly shorter, so "GIF8" and empty input pass, while a whole "BM" does not count as a
    // beginning of itself.
    return firstBytes.size() < signature.bytes.size() &&
           signature.bytes.substr(0, firstBytes.size()) == firstBytes;
  });
}

}  // namespace zenbrio
