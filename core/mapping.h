#pragma once

#include <functional>
#include <vector>

#include "core/working_state.h"

namespace zenbrio {

// Moves the extremes by the brightness v (0 to 100, 50 neutral): below 50 DarkMin drops by a
// fraction of DarkMax, so more cells come out dark; above 50 DarkMax grows by such a fraction.
void applyBrightness(WorkingState& state, int brightness);

// Where a cell lies between the extremes, 0 lightest to 1 darkest. When every cell is as dark as
// the others there is no range to place it in, and its own darkness against black serves.
double cellRatio(const WorkingState& state, double dark);

// The ink count a cell of that ratio asks for.
int levelOf(const WorkingState& state, double ratio);

// The base position of a level: the first position, up to CharCount - 11, whose ink exceeds the
// level, else CharCount - 11. Ten positions from the base are then open to the random pick, so
// the last character is never chosen, nor any character of the lightest ink.
class BasePositions {
 public:
  explicit BasePositions(const WorkingState& state);
  int of(int level) const;

 private:
  // The most ink up to each searched position: it rises, so a binary search finds the first
  // position above a level even in a database whose ink counts do not.
  std::vector<int> mostInk_;
};

// Chooses every cell's character into CellText, sized to the grid, drawing one random number in
// [0, 1) per cell, line by line and left to right. The database holds at least 11 characters.
void mapCells(WorkingState& state, const std::function<float()>& draw);

}  // namespace zenbrio
