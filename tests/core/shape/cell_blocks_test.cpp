#include "core/shape/cell_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/conversion/darkness.h"

namespace zenbrio {
namespace {

// Every pixel of another grey and colour, so that a pixel summed into the wrong block shows.
std::vector<uint32_t> noise(int width, int height) {
  std::vector<uint32_t> pixels;
  uint32_t state = 12345;
  for (int i = 0; i < width * height; ++i) {
    state = state * 1664525u + 1013904223u;
    pixels.push_back(0xff000000u | (state >> 8));
  }
  return pixels;
}

// Each block's darkness, pixel by pixel, as the blocks are drawn.
std::vector<int64_t> plainSums(const std::vector<uint32_t>& pixels, int width, const CharGrid& grid,
                               const CellBlocks& blocks) {
  std::vector<int64_t> sums(static_cast<std::size_t>(grid.NumChar * grid.NumLine * blocks.count()));
  for (int y = 0; y < grid.usedHeight(); ++y)
    for (int x = 0; x < grid.usedWidth(); ++x) {
      const int cell = y / grid.CellPixel * grid.NumChar + x / grid.CellPixel;
      const int block = blocks.blockOf[static_cast<std::size_t>(y % grid.CellPixel)] * blocks.side +
                        blocks.blockOf[static_cast<std::size_t>(x % grid.CellPixel)];
      sums[static_cast<std::size_t>(cell * blocks.count() + block)] +=
          darknessOf(pixels[static_cast<std::size_t>(y * width + x)]);
    }
  return sums;
}

// Cells whose blocks are of one pixel, of uneven runs (27 pixels in 11) and of long ones, the
// rows given whole or in pieces that split block rows, beside a strip outside the grid.
TEST(CellBlockSums, EveryBlockHoldsTheDarknessOfItsOwnPixels) {
  const CharGrid grids[] = {{5, 7, 4}, {27, 3, 2}, {100, 2, 1}, {9, 13, 9}};
  for (const CharGrid& grid : grids)
    for (const int piece : {1, 4, 0}) {
      const int width = grid.usedWidth() + 3, height = grid.usedHeight() + 2;
      const std::vector<uint32_t> pixels = noise(width, height);
      const PixelView picture{width, height, width, pixels.data()};
      CellBlockSums sums(grid);
      if (piece == 0) {
        sums = cellBlockSums(picture, grid, 2);
      } else {
        for (int line = 0; line < grid.NumLine; ++line)
          for (int row = 0; row < grid.CellPixel; row += piece)
            sums.addRows(line, row,
                         rowsOf(picture, line * grid.CellPixel + row,
                                std::min(piece, grid.CellPixel - row)));
      }
      const std::vector<int64_t> plain = plainSums(pixels, width, grid, sums.blocks());
      const std::vector<int64_t> got(sums.of(0), sums.of(0) + plain.size());
      EXPECT_EQ(got, plain) << "cells of " << grid.CellPixel << " pixels, rows in pieces of "
                            << piece;
    }
}

}  // namespace
}  // namespace zenbrio
