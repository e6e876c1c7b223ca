#pragma once

#include "core/pixel_view.h"
#include "core/working_state.h"

namespace zenbrio {

// What the darkness phase tells the window while it works: a line begins, and pending window
// events may run (at the start of every line and after every further 15 ms or so of work).
class DarknessProgress {
 public:
  virtual ~DarknessProgress() = default;
  virtual void lineStarted(int line) = 0;
  virtual void letEventsRun() = 0;
};

// Darkness of a pixel: 0 for white, 765 for black.
inline int darknessOf(uint32_t pixel) {
  return 765 - redOf(pixel) - greenOf(pixel) - blueOf(pixel);
}

// Sums the darkness of every cell of the grid into CellDark, sized to the grid, and finds
// DarkMax and DarkMin among them (DarkMin starts at ten million). The picture covers the grid.
void measureDarkness(WorkingState& state, const PixelView& picture, DarknessProgress& progress);

}  // namespace zenbrio
