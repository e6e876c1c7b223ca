#include "core/shape/cell_blocks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/conversion/darkness.h"
#include "core/conversion/parallel_shares.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio {

namespace {

// Blocks over the whole grid, within which the blocks per cell side grow as cells get fewer.
constexpr int BlockBudget = 200000;

}  // namespace

// There are never more blocks per side than pixels. A block's weight is its area over the cell's:
// 3 by 2 pixels in a cell of 10 by 10 weigh 0.06.
CellBlocks::CellBlocks(int cellPixel, int most) : side(std::clamp(cellPixel, 1, most)) {
  for (int b = 0; b < side; ++b)
    for (int d = blockStart(b, side, cellPixel); d < blockStart(b + 1, side, cellPixel); ++d)
      blockOf.push_back(b);
  std::vector<int> length(static_cast<std::size_t>(side), 0);
  for (int b : blockOf) ++length[static_cast<std::size_t>(b)];
  const double area = double(cellPixel) * cellPixel;
  for (int by = 0; by < side; ++by)
    for (int bx = 0; bx < side; ++bx)
      weight.push_back(length[static_cast<std::size_t>(by)] * length[static_cast<std::size_t>(bx)] /
                       area);
}

int affordableSide(int cells) {
  // For 5000 cells, 200000 / 5000 = 40 blocks each, whose root cuts down to 6 per side, within the
  // clamp's limits. Zero cells count as one, which avoids a division by zero.
  const int side = static_cast<int>(std::sqrt(BlockBudget / std::max(cells, 1)));
  return std::clamp(side, std::min(5, MaxLayoutSide), MaxLayoutSide);
}

CellBlockSums::CellBlockSums(const CharGrid& grid)
    : grid_(grid), blocks_(grid.CellPixel, affordableSide(grid.NumChar * grid.NumLine)) {
  sums_.assign(static_cast<std::size_t>(grid.NumLine) * static_cast<std::size_t>(grid.NumChar) *
                   static_cast<std::size_t>(blocks_.count()),
               0);
}

void CellBlockSums::addLine(int line, const PixelView& rows) {
  addRows(line, 0, rowsOf(rows, 0, grid_.CellPixel));
}

void CellBlockSums::addRows(int line, int firstRow, const PixelView& rows) {
  const int cells = blocks_.count();
  const int c = grid_.CellPixel;
  const int side = blocks_.side;
  int64_t* const first = sums_.data() + static_cast<std::ptrdiff_t>(line) * grid_.NumChar * cells;
  if (firstRow == 0)
    std::fill(first, first + static_cast<std::ptrdiff_t>(grid_.NumChar) * cells, 0);
  const int end = std::min(c, firstRow + rows.height);
  // The rows of a block row summed pixel by pixel, a whole row in one run of wide adds, and
  // each block's run of those sums added to its cell once at the end of the block row: a pixel
  // added straight into its block waits on the pixel before it.
  std::array<int, MaxLayoutSide + 1> starts{};
  for (int b = 0; b <= side; ++b) starts[static_cast<std::size_t>(b)] = blockStart(b, side, c);
  const std::size_t width = static_cast<std::size_t>(grid_.NumChar) * static_cast<std::size_t>(c);
  std::vector<int> column(width, 0);
  const auto addColumns = [&](int blockRow) {
    const int* sum = column.data();
    for (int j = 0; j < grid_.NumChar; ++j, sum += c) {
      int64_t* cell = first + static_cast<std::ptrdiff_t>(j) * cells +
                      static_cast<std::ptrdiff_t>(blockRow) * side;
      for (int b = 0; b < side; ++b) {
        int64_t run = 0;
        for (int dx = starts[static_cast<std::size_t>(b)];
             dx < starts[static_cast<std::size_t>(b) + 1]; ++dx)
          run += sum[dx];
        cell[b] += run;
      }
    }
    std::fill(column.begin(), column.end(), 0);
  };
  for (int dy = firstRow; dy < end; ++dy) {
    const uint32_t* __restrict pixel = rows.pixels + std::ptrdiff_t{dy - firstRow} * rows.stride;
    int* __restrict sum = column.data();
    for (std::size_t x = 0; x < width; ++x) sum[x] += darknessOf(pixel[x]);
    const int blockRow = blocks_.blockOf[static_cast<std::size_t>(dy)];
    if (dy + 1 == end || blocks_.blockOf[static_cast<std::size_t>(dy) + 1] != blockRow)
      addColumns(blockRow);
  }
}

CellBlockSums cellBlockSums(const PixelView& picture, const CharGrid& grid, int threads) {
  CellBlockSums sums(grid);
  // Each line writes its own stretch of the sums, already allocated at full size, so the threads
  // need no lock.
  inShares(grid.NumLine, threads, [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      sums.addLine(i, rowsOf(picture, i * grid.CellPixel, grid.CellPixel));
    }
  });
  return sums;
}

}  // namespace zenbrio
