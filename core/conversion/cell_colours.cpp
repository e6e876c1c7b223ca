/*
 * Averages a picture's pixels into one colour per grid cell. Pixel rows are added into running
 * 64-bit totals, three per cell, and the totals are divided only when the means are asked for, so
 * a picture can arrive in pieces. A cell line's piece from row 0 has to come before its other
 * pieces, and every line has to be complete before the means are taken.
 */
#include "core/conversion/cell_colours.h"

#include <algorithm>
#include <cstddef>

namespace zenbrio {

namespace {

constexpr std::size_t Components = 3;

// Adds half a divisor before the integer division: a sum of 10 over 4 pixels gives 24 / 8 = 3, a
// sum of 9 gives 22 / 8 = 2. `pixels` must not be zero.
uint32_t meanOf(uint64_t sum, uint64_t pixels) {
  return static_cast<uint32_t>((2 * sum + pixels) / (2 * pixels));
}

}  // namespace

CellColourSums::CellColourSums(const CharGrid& grid) : grid_(grid) {
  sums_.assign(
      static_cast<std::size_t>(grid.NumLine) * static_cast<std::size_t>(grid.NumChar) * Components,
      0);
}

void CellColourSums::addLine(int line, const PixelView& rows) {
  addRows(line, 0, rowsOf(rows, 0, grid_.CellPixel));
}

void CellColourSums::addRows(int line, int firstRow, const PixelView& rows) {
  const std::size_t chars = static_cast<std::size_t>(grid_.NumChar);
  uint64_t* const first = sums_.data() + static_cast<std::size_t>(line) * chars * Components;
  // Clearing here lets a line be added again without doubling; later pieces must not overlap, or
  // their pixels count twice.
  if (firstRow == 0) std::fill(first, first + chars * Components, 0);
  const int end = std::min(grid_.CellPixel, firstRow + rows.height);
  for (int dy = firstRow; dy < end; ++dy) {
    const uint32_t* pixel = rows.pixels + std::ptrdiff_t{dy - firstRow} * rows.stride;
    for (std::size_t j = 0; j < chars; ++j) {
      uint64_t red = 0, green = 0, blue = 0;
      // `pixel` runs on from cell to cell, so columns past the last cell are not read.
      for (int dx = 0; dx < grid_.CellPixel; ++dx, ++pixel) {
        red += static_cast<uint64_t>(redOf(*pixel));
        green += static_cast<uint64_t>(greenOf(*pixel));
        blue += static_cast<uint64_t>(blueOf(*pixel));
      }
      uint64_t* cell = first + j * Components;
      cell[0] += red;
      cell[1] += green;
      cell[2] += blue;
    }
  }
}

CellGrid<uint32_t> CellColourSums::means() const {
  CellGrid<uint32_t> colours;
  colours.resize(grid_.NumLine, grid_.NumChar);
  // The divisor is the full cell, so a line with rows still to come would average too dark.
  const uint64_t pixels =
      static_cast<uint64_t>(grid_.CellPixel) * static_cast<uint64_t>(grid_.CellPixel);
  for (int i = 0; i < grid_.NumLine; ++i)
    for (int j = 0; j < grid_.NumChar; ++j) {
      const uint64_t* cell =
          sums_.data() + (static_cast<std::size_t>(i) * static_cast<std::size_t>(grid_.NumChar) +
                          static_cast<std::size_t>(j)) *
                             Components;
      colours.at(i, j) =
          meanOf(cell[0], pixels) << 16 | meanOf(cell[1], pixels) << 8 | meanOf(cell[2], pixels);
    }
  return colours;
}

// One pass on the calling thread, as the darkness is measured: the sums are bound by reading
// the pixels, which more threads do not make faster.
CellGrid<uint32_t> cellColours(const PixelView& picture, const CharGrid& grid) {
  CellColourSums sums(grid);
  for (int i = 0; i < grid.NumLine; ++i)
    sums.addLine(i, rowsOf(picture, i * grid.CellPixel, grid.CellPixel));
  return sums.means();
}

}  // namespace zenbrio
