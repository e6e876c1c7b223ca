#pragma once

#include <cstdint>
#include <vector>

#include "core/shape/first_choice.h"
#include "core/shape/gaussian_blur.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio {

// A grid of cells laid out in `side` x `side` blocks each: every block weighed by its share of
// the cell, and every difference between two neighbouring blocks by `pair`.
struct BlockGrid {
  int lines = 0;
  int chars = 0;
  int side = 1;
  std::vector<double> weights;  // side x side, row by row
  double pair = 0;

  int cells() const { return lines * chars; }
  int blocks() const { return side * side; }
};

// A character's whole ink against a cell's level costs `weight` times their squared difference;
// and each character costs `own` of its own (database order) when that is given.
struct ToneTerm {
  const std::vector<int16_t>& inks;
  double weight;
  const std::vector<float>* own = nullptr;
};

// Chooses each cell's character among its candidates so that the whole text, blurred, follows
// the blurred targets: the ink that the neighbours' characters spread into a cell counts, and
// so does the ink a character spreads into its neighbours. Starting from each cell's best
// candidate, every cell is chosen again `sweeps` times, in an order fixed by the grid alone.
// Returns the position chosen for every cell. The work is shared out among up to `threads`
// threads, in the same result as on one.
std::vector<int> chooseWithNeighbours(const BlockGrid& grid, const GaussianBlur& blur,
                                      const GlyphLayouts& layouts, const CellCandidates& candidates,
                                      ToneTerm tone, int sweeps, int threads);

}  // namespace zenbrio
