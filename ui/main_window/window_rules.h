#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/grid/char_grid.h"

namespace zenbrio {

// What becomes of files dropped on the main window, judged in this order.
// A video, told by its name as a drop is, is refused as one: only the command converts it.
enum class DropVerdict { WrongMode, NotOneFile, NotPicture, Video, Load };
DropVerdict judgeDrop(int workMode, const std::vector<std::string>& paths);

// Whether the last four characters of a path, lower-cased, are ".jpg", ".bmp", ".gif" or
// ".png", or its last five ".jpeg".
bool hasPictureExtension(std::string_view path);

// Whether a path ends, in any case, in the extension of a video the command plays: .mp4, .m4v,
// .mov, .mkv or .webm.
bool hasVideoExtension(std::string_view path);

// A width and a height in twips.
struct TwipsSize {
  int width = 0;
  int height = 0;
  bool operator==(const TwipsSize&) const = default;
};

// The thumbnail of a picture in a square of `side` twips, its top-left corner fixed and its
// aspect kept, computed step by step in single precision (which decides the last twip of
// some sizes) and rounded down.
TwipsSize fitThumbnail(int side, int width, int height);

// The part of the thumbnail that the grid covers, scaled step by step in single precision like
// the thumbnail itself, so that the two agree to the twip, and rounded down to whole twips.
TwipsSize markedArea(const CharGrid& grid, int width, int height, TwipsSize thumbnail);

}  // namespace zenbrio
