#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/grid/cell_grid.h"
#include "core/grid/char_grid.h"
#include "core/picture/pixel_view.h"

namespace zenbrio {

// Darkness of a black pixel; a white one has none.
constexpr int BlackPixelDarkness = 765;

// Darkness of a pixel: 0 for white, 765 for black.
inline int darknessOf(uint32_t pixel) {
  return BlackPixelDarkness - redOf(pixel) - greenOf(pixel) - blueOf(pixel);
}

// The summed darkness of every cell of a grid, with the extremes found among the cells.
struct CellDarkness {
  CellGrid<double> CellDark;
  double DarkMax = 0;
  // Infinite before the first cell, so that the first cell sets it however large the cells are.
  double DarkMin = std::numeric_limits<double>::infinity();
  // The darkness of a wholly black cell of the grid.
  double BlackCell = 0;
};

// What the darkness phase tells the window while it works: a line begins, and pending window
// events may run (at the start of every line and after every further 15 ms or so of work);
// then every cell is measured, and the characters are chosen next.
class DarknessProgress {
 public:
  virtual ~DarknessProgress() = default;
  virtual void lineStarted(int line) = 0;
  virtual void letEventsRun() = 0;
  virtual void darknessMeasured() {}
};

// Progress that nobody watches.
class NoProgress final : public DarknessProgress {
 public:
  void lineStarted(int) override {}
  void letEventsRun() override {}
};

// Measures a grid's darkness one cell line at a time, so that a picture can be measured while
// it is still being decoded.
class DarknessMeter {
 public:
  explicit DarknessMeter(const CharGrid& grid);

  // Adds the next cell line: `rows` holds its CellPixel pixel rows, at least usedWidth wide.
  // Lines beyond the grid are ignored.
  void addCellLine(const PixelView& rows);
  void addCellLine(const PixelView& rows, DarknessProgress& progress);
  // Adds the next rows of the cell line under way, as many as `rows` holds up to the line's
  // end, so that a line need not be held whole: the sums are those of the whole line.
  void addRows(const PixelView& rows, DarknessProgress& progress);
  // Adds the next cell line from the brightness of each of its cells (red, green and blue
  // summed over its pixels), where the pixels were read for something else that sums them: the
  // darkness is the same as addRows gives. Not mixed with addRows within a line.
  void addLineBrightness(const std::vector<uint64_t>& brightness, DarknessProgress& progress);

  // The lines added so far.
  int lines() const { return line_; }
  // The darkness of the lines added so far; the grid's every cell once all of them are in.
  const CellDarkness& result() const { return dark_; }
  CellDarkness take() { return std::move(dark_); }

 private:
  int cellPixel_;
  CellDarkness dark_;
  std::vector<uint64_t> sums_;
  int line_ = 0;
  int rowInLine_ = 0;  // rows of line_ added so far

  void finishLine(const std::vector<uint64_t>& brightness);
};

// Sums the darkness of every cell of the grid and finds DarkMax and DarkMin among them. The
// picture covers the grid.
CellDarkness measureDarkness(const PixelView& picture, const CharGrid& grid,
                             DarknessProgress& progress);

}  // namespace zenbrio
