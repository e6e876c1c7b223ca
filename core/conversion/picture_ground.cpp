#include "core/conversion/picture_ground.h"

namespace zenbrio {

bool mostlyDark(const CellDarkness& dark, const CharGrid& grid) {
  const double pixels = double(grid.NumChar) * grid.NumLine * grid.CellPixel * grid.CellPixel;
  if (pixels <= 0) return false;
  double sum = 0;
  for (int i = 0; i < dark.CellDark.lines(); ++i)
    for (int j = 0; j < dark.CellDark.chars(); ++j) sum += dark.CellDark.value(i, j);
  // A grey of (765 - d) / 3 is below 128 where the darkness d is above 765 - 384.
  return sum > (BlackPixelDarkness - 3 * 128) * pixels;
}

}  // namespace zenbrio
