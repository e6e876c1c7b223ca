#include "core/darkness.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace zenbrio {

namespace {

// Lets events run whenever about 15 ms have passed since they last ran. The clock is read once
// a pixel row, which costs nothing beside the row itself.
class EventPacer {
 public:
  explicit EventPacer(DarknessProgress& progress) : progress_(progress) {}
  void restart() { last_ = Clock::now(); }
  void tick() {
    if (Clock::now() - last_ < Interval) return;
    progress_.letEventsRun();
    restart();
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds Interval{15};
  DarknessProgress& progress_;
  Clock::time_point last_ = Clock::now();
};

// Adds the brightness (R + G + B) of one pixel row to the sums of the cells it crosses.
// Brightness rather than darkness keeps the inner loop to shifts and adds; the darkness of a
// cell is then 765 per pixel less its brightness.
void addRowBrightness(const uint32_t* row, int cellPixel, int cells, uint64_t* sums) {
  for (int j = 0; j < cells; ++j, row += cellPixel) {
    uint32_t sum = 0;
    for (int dx = 0; dx < cellPixel; ++dx) {
      const uint32_t p = row[dx];
      sum += static_cast<uint32_t>(redOf(p) + greenOf(p) + blueOf(p));
    }
    sums[j] += sum;
  }
}

void keepExtremes(WorkingState& state, double dark) {
  if (dark > state.DarkMax) state.DarkMax = dark;
  if (dark < state.DarkMin) state.DarkMin = dark;
}

}  // namespace

void measureDarkness(WorkingState& state, const PixelView& picture, DarknessProgress& progress) {
  state.DarkMax = 0;
  state.DarkMin = 10000000.0;
  state.CellDark.resize(state.NumLine, state.NumChar);
  const int cell = state.CellPixel;
  const int cells = state.CellDark.chars();
  const double blackCell = 765.0 * cell * cell;
  std::vector<uint64_t> sums(static_cast<std::size_t>(cells));
  EventPacer pacer(progress);
  for (int i = 0; i < state.CellDark.lines(); ++i) {
    progress.lineStarted(i);
    progress.letEventsRun();
    pacer.restart();
    std::fill(sums.begin(), sums.end(), 0);
    for (int dy = 0; dy < cell; ++dy) {
      addRowBrightness(picture.pixels + (std::ptrdiff_t{i} * cell + dy) * picture.stride, cell,
                       cells, sums.data());
      pacer.tick();
    }
    for (int j = 0; j < cells; ++j) {
      const double dark = blackCell - static_cast<double>(sums[static_cast<std::size_t>(j)]);
      state.CellDark.at(i, j) = dark;
      keepExtremes(state, dark);
    }
  }
}

}  // namespace zenbrio
