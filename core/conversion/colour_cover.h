#pragma once

#include <cstddef>
#include <vector>

#include "core/conversion/colour_pairs.h"

namespace zenbrio {

// A character's ink as the fit sees it: each block's ink times its share of the cell, and the
// ink's mean and mean square over the cell.
struct Cover {
  const double* weighed = nullptr;
  double mean = 0;
  double square = 0;
};

// The cover of a character of ink `shares`, its ink block by block written into `ink` and
// `weighed`.
Cover coverOf(const float* shares, const CellBlocks& blocks, double gain, float* ink,
              double* weighed);

// Room for one character's cover at a time.
struct CoverRoom {
  std::vector<float> ink;
  std::vector<double> weighed;
  Cover make(const float* shares, const CellBlocks& blocks, double gain) {
    ink.resize(static_cast<std::size_t>(blocks.count()));
    weighed.resize(ink.size());
    return coverOf(shares, blocks, gain, ink.data(), weighed.data());
  }
};

// A cell's fitted ink and paper, component by component, and the error they leave.
struct Fitted {
  double ink[3];
  double paper[3];
  double error = 0;
};

// The least-squares ink and paper of one cell of `colours` (three components a block) for one
// character: each block's colour taken as its ink share of the ink and the rest of the paper.
// Where the space has bounds, a colour beyond them is held at the bound and the other fitted
// again.
Fitted fitCell(const float* colours, const Cover& cover, const CellBlocks& blocks,
               const ColourFit& fit);

}  // namespace zenbrio
