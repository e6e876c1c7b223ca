#pragma once

#include <cstddef>
#include <string_view>

namespace zenbrio {

// The kinds of picture the program takes, each told by the first bytes of its file, whatever
// the file is named. Anything else is no picture of the program's, and no decoder sees it.
enum class PictureKind { Unknown, Bmp, Jpeg, Gif, Png };

// How many first bytes tell every kind apart.
constexpr std::size_t PictureKindBytes = 8;

PictureKind pictureKindOf(std::string_view firstBytes);

// Whether bytes too few to tell a kind are the start of one: a picture cut off in its first
// bytes (or empty) is a damaged picture rather than one of another kind.
bool mayBeginPicture(std::string_view firstBytes);

}  // namespace zenbrio
