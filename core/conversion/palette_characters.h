#pragma once

#include <vector>

#include "core/conversion/colour_blocks.h"
#include "core/conversion/colour_pairs.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio {

// Each cell's character and its ink and paper among the sixteen standard colours, chosen
// together.
struct StandardCells {
  std::vector<int> positions;  // database positions, cell by cell along each line
  CellColourPairs pairs;       // the sixteen's own colours, with each character's ink share
};

// For a text drawn in the sixteen standard colours alone: every cell's character chosen again
// with its pair, as the character's ink share decides how the two mix. A cell may keep its
// character of `positions` (the order of `layouts`) or take one of a few characters of even
// ink, one for each band of ink share. Each character's best few pairs by least squares in
// light over the cell's blocks are judged again by their distance in OKLab block by block, and
// each cell's error on the whole is carried on in part to the cells to its right and below. One
// pass along each line and down the lines, the same on any machine; `cells` holds linear light.
StandardCells chooseStandardCells(const CellColourBlocks& cells, const GlyphLayouts& layouts,
                                  const std::vector<int>& positions, const ColourFit& fit);

}  // namespace zenbrio
