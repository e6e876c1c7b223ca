#include "core/conversion/darkness.h"

#include <algorithm>
#include <chrono>
#include <utility>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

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

uint32_t pixelBrightness(uint32_t p) {
  return static_cast<uint32_t>(redOf(p) + greenOf(p) + blueOf(p));
}

// R + G + B summed over a run of pixels. On x86-64 four pixels at a time: with the alpha bytes
// masked off, the sum of absolute differences against zero adds up the colour bytes of two
// pixels in each half of a register.
uint64_t spanBrightness(const uint32_t* pixels, int count) {
  uint64_t sum = 0;
  int x = 0;
#if defined(__x86_64__)
  const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
  const __m128i zero = _mm_setzero_si128();
  __m128i sums = zero;
  for (; x + 4 <= count; x += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
    sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(four, colours), zero));
  }
  sum = static_cast<uint64_t>(_mm_cvtsi128_si64(sums)) +
        static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
#endif
  for (; x < count; ++x) sum += pixelBrightness(pixels[x]);
  return sum;
}

// Adds the brightness (R + G + B) of one pixel row to the sums of the cells it crosses.
// Brightness rather than darkness keeps the inner loop to adds; the darkness of a cell is then
// 765 per pixel less its brightness.
void addRowBrightness(const uint32_t* row, int cellPixel, int cells, uint64_t* sums) {
  for (int j = 0; j < cells; ++j, row += cellPixel) sums[j] += spanBrightness(row, cellPixel);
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
  addRows(rowsOf(rows, 0, cellPixel_), progress);
}

void DarknessMeter::addRows(const PixelView& rows, DarknessProgress& progress) {
  if (line_ >= dark_.CellDark.lines()) return;
  if (rowInLine_ == 0) {
    progress.lineStarted(line_);
    progress.letEventsRun();
    std::fill(sums_.begin(), sums_.end(), 0);
  }
  EventPacer pacer(progress);
  const int cells = dark_.CellDark.chars();
  const int count = std::min(rows.height, cellPixel_ - rowInLine_);
  for (int dy = 0; dy < count; ++dy) {
    addRowBrightness(rows.pixels + std::ptrdiff_t{dy} * rows.stride, cellPixel_, cells,
                     sums_.data());
    pacer.tick();
  }
  rowInLine_ += count;
  if (rowInLine_ < cellPixel_) return;
  rowInLine_ = 0;
  finishLine(sums_);
}

void DarknessMeter::addLineBrightness(const std::vector<uint64_t>& brightness,
                                      DarknessProgress& progress) {
  if (line_ >= dark_.CellDark.lines()) return;
  progress.lineStarted(line_);
  progress.letEventsRun();
  finishLine(brightness);
}

void DarknessMeter::finishLine(const std::vector<uint64_t>& brightness) {
  for (int j = 0; j < dark_.CellDark.chars(); ++j) {
    const double cell =
        dark_.BlackCell - static_cast<double>(brightness[static_cast<std::size_t>(j)]);
    dark_.CellDark.at(line_, j) = cell;
    keepExtremes(dark_, cell);
  }
  ++line_;
}

CellDarkness measureDarkness(const PixelView& picture, const CharGrid& grid,
                             DarknessProgress& progress) {
  DarknessMeter meter(grid);
  for (int i = 0; i < grid.NumLine; ++i)
    meter.addCellLine(rowsOf(picture, i * grid.CellPixel, grid.CellPixel), progress);
  return meter.take();
}

}  // namespace zenbrio
