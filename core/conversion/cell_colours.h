#pragma once

#include <cstdint>
#include <vector>

#include "core/grid/cell_grid.h"
#include "core/grid/char_grid.h"
#include "core/picture/pixel_view.h"

namespace zenbrio {

// The red, green and blue of every cell of a grid summed over its pixels, cell line by cell
// line, for the mean colour of each cell.
class CellColourSums {
 public:
  explicit CellColourSums(const CharGrid& grid);

  // Adds the sums of cell line `line`, whose CellPixel pixel rows `rows` holds, at least
  // usedWidth wide. Each line depends on its own rows alone.
  void addLine(int line, const PixelView& rows);
  // Adds the rows of cell line `line` from its row `firstRow` on, as many as `rows` holds up to
  // the line's end; the line starts afresh at its row 0.
  void addRows(int line, int firstRow, const PixelView& rows);

  // Each cell's mean colour as 0xRRGGBB, every component rounded to the nearest, halves up.
  CellGrid<uint32_t> means() const;

 private:
  CharGrid grid_;
  std::vector<uint64_t> sums_;  // red, green and blue of each cell, cell by cell along each line
};

// The mean colour of every cell of a picture that covers the grid.
CellGrid<uint32_t> cellColours(const PixelView& picture, const CharGrid& grid);

}  // namespace zenbrio
