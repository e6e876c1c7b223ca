#pragma once

#include <string>
#include <string_view>

#include "core/grid/char_grid.h"

namespace zenbrio {

// The file name of a picture: the text after the last folder separator, or the whole path.
std::string pictureName(std::string_view path);

// Whether a decoded picture can be divided into a grid.
enum class PictureFit { Usable, TooNarrow, TooTall, TooWide };
PictureFit judgePicture(int width, int height);
// Why a picture that does not fit is not used; empty for a usable one.
const char* pictureFitText(PictureFit fit);

}  // namespace zenbrio
