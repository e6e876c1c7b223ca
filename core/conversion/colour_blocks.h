#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/grid/char_grid.h"
#include "core/picture/pixel_view.h"
#include "core/shape/cell_blocks.h"

namespace zenbrio {

// The space in which a cell's two colours are fitted to its blocks: the 8-bit values as they
// are stored, linear light, or OKLab.
enum class ColourSpace { Encoded, Linear, OkLab };

// The mean colour of every block of every cell of a grid, in a space, with the blocks laid out
// as the choice by shape lays them out: all that the two colours of each cell need of a
// picture, so that it can be let go of cell line by cell line.
class CellColourBlocks {
 public:
  CellColourBlocks(const CharGrid& grid, ColourSpace space);

  // Adds the blocks of cell line `line`, whose CellPixel pixel rows `rows` holds, at least
  // usedWidth wide. Each line depends on its own rows alone.
  void addLine(int line, const PixelView& rows);
  // The same, and the line's darkness of each block into `darkness` (laid out alike): 765 a
  // pixel less its red, green and blue, so that the pixels are read once for both.
  void addLine(int line, const PixelView& rows, CellBlockSums& darkness);
  // A piece of cell line `line`: `rows` holds its pixel rows from `firstRow` on, the pieces
  // added in order; the line's colours (and darkness) are written once its last row is in.
  void addRows(int line, int firstRow, const PixelView& rows);
  void addRows(int line, int firstRow, const PixelView& rows, CellBlockSums& darkness);

  // The brightness (red, green and blue summed over its pixels) of each cell of the line whose
  // last row came in last, so that the darkness of a cell needs no pass of its own.
  const std::vector<uint64_t>& lineBrightness() const { return brightness_; }

  const CharGrid& grid() const { return grid_; }
  const CellBlocks& blocks() const { return blocks_; }
  ColourSpace space() const { return space_; }
  // The colours of cell `cell` (cell by cell along each line) into `out`: three components per
  // block, block by block along each row.
  void coloursOf(std::size_t cell, float* out) const;

 private:
  CharGrid grid_;
  CellBlocks blocks_;
  ColourSpace space_;
  std::vector<float> linear_;      // each 8-bit value in linear light
  std::vector<uint16_t> columns_;  // one block row's sums down each pixel column
  std::vector<uint64_t> sums_;     // one line's sums, reused
  std::vector<uint64_t> brightness_;
  // Each block's component by its sum, for every size of block, and where each block's starts;
  // empty where the blocks are too few for the tables to pay.
  std::vector<float> tables_;
  std::vector<std::size_t> tableOf_;
  // Every block's colour: its sums where the tables turn them into colours and they fit 16 bits,
  // which halves the memory a picture's blocks take (and the time to take it); else its
  // components.
  bool compact_ = false;
  std::vector<uint16_t> sums16_;
  std::vector<float> values_;

  float componentOf(uint64_t sum, double pixels) const;
  void makeTables();
  void writeLine(int line);
  void writeDarkness(int line, CellBlockSums& darkness) const;
};

}  // namespace zenbrio
