#pragma once

#include <cstdint>
#include <vector>

#include "core/conversion/colour_blocks.h"
#include "core/grid/cell_grid.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio {

// How each cell's ink and paper colours are fitted to its blocks. The defaults are what the
// colour benchmark settled on.
struct ColourFit {
  ColourSpace space = ColourSpace::Linear;  // the benchmark's best at half a cell
  // A glyph's ink as the reader sees it, antialiased, against its layout's share of ink pixels:
  // each share times this, at most the whole block.
  double gain = 1.0;
  // Keeps a character's two colours near the cell's mean where its ink barely varies across the
  // cell (as a share of the variance of its blocks' ink).
  double ridge = 0.001;
  // Principal axes of the characters' layouts in which every character is first judged, and the
  // characters then judged in full, in the choice by colour.
  int axes = 16;
  int shortlist = 3;
  // By shape, each cell's character chosen again by the colours it parts; off keeps the text
  // of the fit alone.
  bool chooseCharacters = true;
};

// A cell's two colours: its character's ink and the paper behind it, as 0xRRGGBB; and the ink
// share as the fit saw it, its mean and mean square over the cell, so that other colours near
// these can be weighed as the cell would show them.
struct ColourPair {
  uint32_t ink = 0;
  uint32_t paper = 0;
  float cover = 0;
  float coverSquare = 0;
  bool operator==(const ColourPair&) const = default;
};

using CellColourPairs = CellGrid<ColourPair>;

// Every cell's two colours for its character, `positions` being the characters' database
// positions cell by cell along each line (the order of `layouts`): the ink and paper colours
// whose mix by the character's ink in each block comes nearest, by least squares, to the block's
// colour. On up to `threads` threads, each cell on its own.
CellColourPairs fitColourPairs(const CellColourBlocks& cells, const GlyphLayouts& layouts,
                               const std::vector<int>& positions, const ColourFit& fit,
                               int threads);

// Chooses every cell's character again, as the one whose ink best parts the cell's colours: the
// least error after both colours are fitted. A cell keeps its character of `positions` unless
// another does strictly better. Each cell on its own, on up to `threads` threads, in the same
// result on any number.
std::vector<int> chooseByColours(const CellColourBlocks& cells, const GlyphLayouts& layouts,
                                 std::vector<int> positions, const ColourFit& fit, int threads);

}  // namespace zenbrio
