#include "core/darkness.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace zenbrio {

namespace {

// Lets events run whenever about 15 ms have passed since they last ran. The clock is read once
// a pixel row, which costs nothing beside the row itself.
class EventPacer {
 public:
  explicit EventPacer(DarknessProgress& progress) : progress_(progress) {}
  void tick() {
    if (Clock::now() - last_ < Interval) return;
    progress_.letEventsRun();
    last_ = Clock::now();
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds Interval{15};
  DarknessProgress& progress_;
  Clock::time_point last_ = Clock::now();
};

class NoProgress final : public DarknessProgress {
 public:
  void lineStarted(int) override {}
  void letEventsRun() override {}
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

void keepExtremes(CellDarkness& dark, double cell) {
  if (cell > dark.DarkMax) dark.DarkMax = cell;
  if (cell < dark.DarkMin) dark.DarkMin = cell;
}

}  // namespace

DarknessMeter::DarknessMeter(const CharGrid& grid) : cellPixel_(grid.CellPixel) {
  dark_.CellDark.resize(grid.NumLine, grid.NumChar);
  dark_.BlackCell = double{BlackPixelDarkness} * cellPixel_ * cellPixel_;
  sums_.resize(static_cast<std::size_t>(dark_.CellDark.chars()));
}

void DarknessMeter::addCellLine(const PixelView& rows) {
  NoProgress none;
  addCellLine(rows, none);
}

void DarknessMeter::addCellLine(const PixelView& rows, DarknessProgress& progress) {
  if (line_ >= dark_.CellDark.lines()) return;
  progress.lineStarted(line_);
  progress.letEventsRun();
  EventPacer pacer(progress);
  const int cells = dark_.CellDark.chars();
  std::fill(sums_.begin(), sums_.end(), 0);
  for (int dy = 0; dy < cellPixel_; ++dy) {
    addRowBrightness(rows.pixels + std::ptrdiff_t{dy} * rows.stride, cellPixel_, cells,
                     sums_.data());
    pacer.tick();
  }
  for (int j = 0; j < cells; ++j) {
    const double cell = dark_.BlackCell - static_cast<double>(sums_[static_cast<std::size_t>(j)]);
    dark_.CellDark.at(line_, j) = cell;
    keepExtremes(dark_, cell);
  }
  ++line_;
}

CellDarkness measureDarkness(const PixelView& picture, const CharGrid& grid,
                             DarknessProgress& progress) {
  DarknessMeter meter(grid);
  for (int i = 0; i < grid.NumLine; ++i) {
    PixelView band = picture;
    band.pixels = picture.pixels + std::ptrdiff_t{i} * grid.CellPixel * picture.stride;
    band.height = grid.CellPixel;
    meter.addCellLine(band, progress);
  }
  return meter.take();
}

}  // namespace zenbrio
