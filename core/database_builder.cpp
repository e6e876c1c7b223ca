/*
 * Counts the ink of glyphs, keeps its range in the working state and sorts the characters by it.
 * The range must be reset before the first recordInk and the sort run after the last.
 */
#include "core/database_builder.h"

#include <cmath>
#include <utility>

namespace zenbrio {

int countInk(const PixelView& glyph) {
  int ink = 0;
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width; ++x) ink += redOf(glyph.at(x, y)) == 0 ? 1 : 0;
  return ink;
}

void resetInkRange(WorkingState& state) {
  state.DotsMax = 0;
  state.DotsMin = GlyphSide * GlyphSide;
}

void recordInk(WorkingState& state, int index, int16_t ink) {
  state.CharDots[index] = ink;
  if (ink > state.DotsMax) state.DotsMax = ink;
  if (ink < state.DotsMin) state.DotsMin = ink;
}

// For 200 glyphs, index 4 gives 2 percent, while index 3 gives nothing, as no floor(2 * d) is 3.
std::optional<int> progressPercent(int count, int index) {
  const double hundredth = static_cast<double>(count) / 100.0;
  for (int d = 1; d <= 100; ++d)
    if (std::floor(hundredth * d) == static_cast<double>(index)) return d;
  return std::nullopt;
}

void sortByInk(WorkingState& state) {
  const int count = state.CharCount;
  std::vector<int16_t>& dots = state.CharDots;
  std::vector<std::string>& list = state.CharList;
  for (int j = 0; j + 1 < count; ++j) {
    for (int k = j + 1; k < count; ++k) {
      // Equal inks are not exchanged, yet their order can turn: inks 2a, 2b, 1 become 1, 2b, 2a.
      if (dots[j] <= dots[k]) continue;
      std::swap(dots[j], dots[k]);
      std::swap(list[j], list[k]);
    }
  }
}

}  // namespace zenbrio
