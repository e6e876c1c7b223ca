#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/grid/char_grid.h"
#include "core/picture/pixel_view.h"

namespace zenbrio {

// The block grid of one cell side: which block each pixel offset falls in, and each block's
// share of the cell's area.
struct CellBlocks {
  int side = 1;
  std::vector<int> blockOf;
  std::vector<double> weight;

  CellBlocks(int cellPixel, int most);
  int count() const { return side * side; }
};

// The most blocks per cell side that a grid of `cells` cells can afford: fine blocks where the
// cells are few, never coarser than 5 x 5.
int affordableSide(int cells);

// The darkness of every block of every cell of a grid: all that the choice by shape reads of a
// picture, so that a picture can be let go of cell line by cell line. A cell is laid out in
// blocks as the grid affords them.
class CellBlockSums {
 public:
  explicit CellBlockSums(const CharGrid& grid);

  // Adds the sums of cell line `line`, whose CellPixel pixel rows `rows` holds, at least
  // usedWidth wide. Each line depends on its own rows alone.
  void addLine(int line, const PixelView& rows);
  // Adds the rows of cell line `line` from its row `firstRow` on, as many as `rows` holds up to
  // the line's end; the line starts afresh at its row 0.
  void addRows(int line, int firstRow, const PixelView& rows);

  const CharGrid& grid() const { return grid_; }
  const CellBlocks& blocks() const { return blocks_; }
  // The sums of cell `cell` (cell by cell along each line), block by block along each row.
  const int64_t* of(std::size_t cell) const {
    return sums_.data() + cell * static_cast<std::size_t>(blocks_.count());
  }
  int64_t* of(std::size_t cell) {
    return sums_.data() + cell * static_cast<std::size_t>(blocks_.count());
  }

 private:
  CharGrid grid_;
  CellBlocks blocks_;
  std::vector<int64_t> sums_;
};

// The sums of every cell line of a picture that covers the grid, the lines on up to `threads`
// threads.
CellBlockSums cellBlockSums(const PixelView& picture, const CharGrid& grid, int threads);

}  // namespace zenbrio
