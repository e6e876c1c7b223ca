/*
 * Turns the darkness of each cell into a character: darkness to ratio, ratio to ink level, level
 * to base position, plus a random step. Brightness must be applied before mapCells, which reads
 * the extremes as they then stand.
 */
#include "core/mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zenbrio {

// With DarkMax 1000 and DarkMin 200, brightness 25 moves DarkMin to -300.
void applyBrightness(WorkingState& state, int brightness) {
  if (brightness < 50)
    state.DarkMin -= ((50 - brightness) * state.DarkMax) / 50;
  else if (brightness > 50)
    state.DarkMax += ((brightness - 50) * state.DarkMax) / 50;
}

double cellRatio(const WorkingState& state, double dark) {
  if (state.DarkMax == state.DarkMin) return dark / (765.0 * state.CellPixel * state.CellPixel);
  return (dark - state.DarkMin) / (state.DarkMax - state.DarkMin);
}

int levelOf(const WorkingState& state, double ratio) {
  // Inks from 100 to 900 and a ratio of 0.5 ask for level 500.
  return static_cast<int>(std::floor((state.DotsMax - state.DotsMin) * ratio + state.DotsMin));
}

BasePositions::BasePositions(const WorkingState& state) {
  int most = std::numeric_limits<int>::min();
  for (int k = 0; k <= state.CharCount - 11; ++k) {
    most = std::max(most, int{state.CharDots[static_cast<std::size_t>(k)]});
    mostInk_.push_back(most);
  }
}

int BasePositions::of(int level) const {
  // A level equal to an ink passes all positions of that ink: for 0, 5, 5, 9, level 5 gives
  // position 3.
  const auto above = std::upper_bound(mostInk_.begin(), mostInk_.end(), level);
  if (above == mostInk_.end()) return static_cast<int>(mostInk_.size()) - 1;
  return static_cast<int>(above - mostInk_.begin());
}

void mapCells(WorkingState& state, const std::function<float()>& draw) {
  state.CellText.resize(state.NumLine, state.NumChar);
  const BasePositions bases(state);
  for (int i = 0; i < state.CellText.lines(); ++i) {
    for (int j = 0; j < state.CellText.chars(); ++j) {
      const int level = levelOf(state, cellRatio(state, state.CellDark.value(i, j)));
      // The step is 0 to 9, so the choice stays at or below CharCount - 2.
      const int chosen = bases.of(level) + static_cast<int>(std::floor(10.0 * draw()));
      state.CellText.at(i, j) = state.CharList[static_cast<std::size_t>(chosen)];
    }
  }
}

}  // namespace zenbrio
