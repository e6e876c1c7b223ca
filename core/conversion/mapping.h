#pragma once

#include <functional>
#include <vector>

#include "core/conversion/darkness.h"
#include "core/conversion/frame_memory.h"
#include "core/database/char_data_base.h"
#include "core/grid/cell_grid.h"

namespace zenbrio {

// The darkness that maps to the most ink and the one that maps to the least.
struct DarknessRange {
  double DarkMax = 0;
  double DarkMin = 0;
  bool operator==(const DarknessRange&) const = default;
};

inline DarknessRange measuredRange(const CellDarkness& dark) {
  return {.DarkMax = dark.DarkMax, .DarkMin = dark.DarkMin};
}

// What a cell's darkness is taken as before it is placed in the range: itself, or, inverted,
// its mirror image between the measured extremes, so that the lightest cells take the most ink.
struct Inversion {
  bool inverted = false;
  double extremes = 0;  // DarkMax + DarkMin as measured

  double of(double dark) const { return inverted ? extremes - dark : dark; }
};

inline Inversion inversionOf(const CellDarkness& dark, bool invert) {
  return {.inverted = invert, .extremes = dark.DarkMax + dark.DarkMin};
}

// Moves the extremes by the brightness v (0 to 100, 50 neutral): below 50 DarkMin drops by a
// fraction of DarkMax, so more cells come out dark; above 50 DarkMax grows by such a fraction.
DarknessRange applyBrightness(DarknessRange measured, int brightness);

// Where a cell lies in the range, 0 lightest to 1 darkest. When the range is empty (every cell
// as dark as the others) there is nothing to place it in, and its own darkness against a black
// cell serves.
double cellRatio(DarknessRange range, double blackCell, double dark);

// The ink count a cell of that ratio asks for.
int levelOf(const CharDataBase& dataBase, double ratio);

// The base position of a level: the first position, up to CharCount - 11, whose ink exceeds the
// level, else CharCount - 11. Ten positions from the base are then open to the random pick, so
// the last character is never chosen, nor any character of the lightest ink.
class BasePositions {
 public:
  explicit BasePositions(const CharDataBase& dataBase);
  int of(int level) const;

 private:
  // The most ink up to each searched position: it rises, so a binary search finds the first
  // position above a level even in a database whose ink counts do not.
  std::vector<int> mostInk_;
};

// Chooses every cell's character, drawing one random number in [0, 1) per cell, line by line
// and left to right. The database holds at least MinCharCount characters.
CellText mapCells(const CellDarkness& dark, DarknessRange range, Inversion inversion,
                  const CharDataBase& dataBase, const std::function<float()>& draw);

// The same for a frame of a sequence: each cell's pick among the ten by its place, and a cell
// keeps the character `frames` holds for it while that one's ink stays within the margin of
// the one picked. `frames` then holds this frame's positions.
CellText mapFrameCells(const CellDarkness& dark, DarknessRange range, Inversion inversion,
                       const CharDataBase& dataBase, FrameMemory& frames);

}  // namespace zenbrio
