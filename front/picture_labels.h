#pragma once

#include <string>

#include "core/grid/char_grid.h"

namespace zenbrio {

// The texts of the labels that tell a picture's size and its grid, in the window and on the
// web page alike.
std::string pictureWidthLabel(int width);
std::string pictureHeightLabel(int height);

struct GridLabels {
  std::string numChar;
  std::string numLine;
  std::string useWidth;
  std::string useHeight;
};
GridLabels gridLabels(const CharGrid& grid);

}  // namespace zenbrio
