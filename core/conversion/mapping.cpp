/*
 * Turns measured cell darkness into characters. Each darkness, mirrored first when inverted,
 * becomes a ratio within the range, then an ink count, then a base position in the database, to
 * which a pick of 0 to 9 is added. A single picture takes that pick from the caller's draw; a
 * frame takes it from the cell's place and may keep the position stored in FrameMemory, which
 * carries state from call to call.
 */
#include "core/conversion/mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zenbrio {

namespace {

// Positions open to the random pick above a base position.
constexpr double PickWidth = 10.0;

}  // namespace

// With extremes 100 and 600, brightness 25 lowers DarkMin to -200, so a cell of 350 rises from
// ratio 0.5 to 0.6875; brightness 75 raises DarkMax to 900 and the same cell falls to 0.3125.
DarknessRange applyBrightness(DarknessRange measured, int brightness) {
  DarknessRange range = measured;
  if (brightness < 50)
    range.DarkMin -= ((50 - brightness) * measured.DarkMax) / 50;
  else if (brightness > 50)
    range.DarkMax += ((brightness - 50) * measured.DarkMax) / 50;
  return range;
}

double cellRatio(DarknessRange range, double blackCell, double dark) {
  // Avoids dividing by zero; an all-white picture lands here at any brightness, since its DarkMax
  // of 0 adds no shift.
  if (range.DarkMax == range.DarkMin) return dark / blackCell;
  return (dark - range.DarkMin) / (range.DarkMax - range.DarkMin);
}

int levelOf(const CharDataBase& dataBase, double ratio) {
  return static_cast<int>(
      std::floor((dataBase.DotsMax - dataBase.DotsMin) * ratio + dataBase.DotsMin));
}

BasePositions::BasePositions(const CharDataBase& dataBase) {
  int most = std::numeric_limits<int>::min();
  for (int k = 0; k <= dataBase.CharCount - MinCharCount; ++k) {
    // Ink counts 3, 7, 5, 9 are stored as 3, 7, 7, 9, so level 5 finds position 1.
    most = std::max(most, int{dataBase.CharDots[static_cast<std::size_t>(k)]});
    mostInk_.push_back(most);
  }
}

int BasePositions::of(int level) const {
  const auto above = std::upper_bound(mostInk_.begin(), mostInk_.end(), level);
  if (above == mostInk_.end()) return static_cast<int>(mostInk_.size()) - 1;
  return static_cast<int>(above - mostInk_.begin());
}

CellText mapCells(const CellDarkness& dark, DarknessRange range, Inversion inversion,
                  const CharDataBase& dataBase, const std::function<float()>& draw) {
  CellText text;
  text.resize(dark.CellDark.lines(), dark.CellDark.chars());
  const BasePositions bases(dataBase);
  for (int i = 0; i < text.lines(); ++i) {
    for (int j = 0; j < text.chars(); ++j) {
      const int level = levelOf(
          dataBase, cellRatio(range, dark.BlackCell, inversion.of(dark.CellDark.value(i, j))));
      // The draw must stay below 1: 0.37 adds 3, while 1 would add 10 and step past the ten open
      // positions.
      const int chosen = bases.of(level) + static_cast<int>(std::floor(PickWidth * draw()));
      text.at(i, j) = dataBase.CharList[static_cast<std::size_t>(chosen)];
    }
  }
  return text;
}

namespace {

// Whether the character kept at `previous` may stay for a cell given `picked`: it is one the
// pick could give some cell, and its ink lies within `margin` of the picked one's.
bool mayKeep(const CharDataBase& dataBase, int previous, int picked, double margin) {
  // Rejects the -1 of a cell with no earlier frame before it can index CharDots.
  if (previous < 0 || previous > dataBase.CharCount - 2) return false;
  const auto ink = [&](int p) {
    return static_cast<double>(dataBase.CharDots[static_cast<std::size_t>(p)]);
  };
  return std::abs(ink(previous) - ink(picked)) <= margin;
}

}  // namespace

CellText mapFrameCells(const CellDarkness& dark, DarknessRange range, Inversion inversion,
                       const CharDataBase& dataBase, FrameMemory& frames) {
  CellText text;
  text.resize(dark.CellDark.lines(), dark.CellDark.chars());
  const BasePositions bases(dataBase);
  const std::size_t cells = static_cast<std::size_t>(text.lines()) * text.chars();
  if (frames.positions.size() != cells) frames.positions.assign(cells, -1);
  const double margin =
      (frames.keep < 0 ? StandardKeep : frames.keep) * (dataBase.DotsMax - dataBase.DotsMin);
  for (int i = 0; i < text.lines(); ++i) {
    for (int j = 0; j < text.chars(); ++j) {
      const int level = levelOf(
          dataBase, cellRatio(range, dark.BlackCell, inversion.of(dark.CellDark.value(i, j))));
      const int picked = bases.of(level) + placePick(i, j);
      int& kept = frames.positions[static_cast<std::size_t>(i) * text.chars() + j];
      // The stored position stays put while it is kept, so slow drift adds up against it until the
      // margin is passed.
      if (!mayKeep(dataBase, kept, picked, margin)) kept = picked;
      text.at(i, j) = dataBase.CharList[static_cast<std::size_t>(kept)];
    }
  }
  return text;
}

}  // namespace zenbrio
