#pragma once

#include <array>
#include <utility>

#include "core/conversion/convert.h"
#include "core/grid/char_grid.h"
#include "core/picture/pixel_view.h"

namespace zenbrio::test {

// The conversion of `picture` on one thread, on eight, and streamed cell line by cell line on
// eight, which must all be the same.
inline std::array<Conversion, 3> convertedThreeWays(const PixelView& picture, const CharGrid& grid,
                                                    ConversionRequest request) {
  request.threads = 1;
  Conversion one = convert(picture, grid, request);
  request.threads = 8;
  Conversion many = convert(picture, grid, request);
  CellLineConverter lines(grid, request);
  for (int i = 0; i < grid.NumLine; ++i)
    lines.addCellLine(rowsOf(picture, i * grid.CellPixel, grid.CellPixel));
  return {std::move(one), std::move(many), lines.finish()};
}

}  // namespace zenbrio::test
