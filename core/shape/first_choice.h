#pragma once

#include <vector>

#include "core/shape/ink_order.h"
#include "core/shape/shape_fit.h"
#include "core/shape/shape_space.h"

namespace zenbrio {

// What every cell asks for and what it may get, cell by cell along each line: the ink share
// each of its blocks asks for, its ink level, and the `keep` characters (database positions)
// that suit it best on its own, best first, -1 where there are fewer.
// The most characters a cell keeps.
constexpr int MaxCandidates = 32;

struct CellCandidates {
  std::vector<float> targets;
  std::vector<double> levels;
  int keep = 0;
  std::vector<int> positions;
  // How much each cell weighs the characters' own costs; empty where each weighs them fully.
  std::vector<float> ownWeights;
  // How many of the best the choice beside the neighbours weighs; 0: all `keep`.
  int weighed = 0;
};

// Fills in each cell's best `cells.keep` characters, judged on its own blocks alone: among the
// characters whose ink lies within `band` of the cell's level (those of the nearest ink when
// none does), those whose place in `space` lies nearest the cell's. The cells are shared out
// among up to `threads` threads. `own` is a cost of each character of its own (database order)
// added to its distance, or empty.
void chooseAlone(int blocks, const ShapeSpace& space, const InkOrder& order, const ShapeFit& fit,
                 double band, const std::vector<float>& own, CellCandidates& cells, int threads);

}  // namespace zenbrio
