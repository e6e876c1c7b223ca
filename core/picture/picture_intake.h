#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/grid/char_grid.h"

namespace zenbrio {

// The file name of a picture: the text after the last folder separator, or the whole path.
std::string pictureName(std::string_view path);

// What becomes of files dropped on the main window, judged in this order.
enum class DropVerdict { WrongMode, NotOneFile, NotPicture, Load };
DropVerdict judgeDrop(int workMode, const std::vector<std::string>& paths);

// Whether the last four characters of a path, lower-cased, are ".jpg", ".bmp", ".gif" or
// ".png", or its last five ".jpeg".
bool hasPictureExtension(std::string_view path);

// Whether a decoded picture can be divided into a grid.
enum class PictureFit { Usable, TooNarrow, TooTall, TooWide };
PictureFit judgePicture(int width, int height);
// Why a picture that does not fit is not used; empty for a usable one.
const char* pictureFitText(PictureFit fit);

// The thumbnail of a picture in a square of `side` twips, its top-left corner fixed and its
// aspect kept, computed step by step in single precision (which decides the last twip of
// some sizes) and rounded down.
TwipsSize fitThumbnail(int side, int width, int height);

std::string pictureWidthLabel(int width);
std::string pictureHeightLabel(int height);

}  // namespace zenbrio
