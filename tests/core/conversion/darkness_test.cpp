#include "core/conversion/darkness.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zenbrio {
namespace {

constexpr uint32_t White = 0xffffffff;
constexpr uint32_t Black = 0xff000000;

// A picture with a padded row stride, the padding black so that a misread shows.
struct Picture {
  Picture(int width, int height, uint32_t fill)
      : width(width),
        height(height),
        stride(width + 3),
        pixels(static_cast<std::size_t>(stride) * height, Black) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) set(x, y, fill);
  }
  void set(int x, int y, uint32_t pixel) { pixels[y * stride + x] = pixel; }
  void fill(int left, int top, int side, uint32_t pixel) {
    for (int y = top; y < top + side; ++y)
      for (int x = left; x < left + side; ++x) set(x, y, pixel);
  }
  PixelView view() const { return {width, height, stride, pixels.data()}; }
  int width, height, stride;
  std::vector<uint32_t> pixels;
};

struct Recorder final : DarknessProgress {
  void lineStarted(int line) override {
    calls += 'L';
    calls += std::to_string(line);
  }
  void letEventsRun() override { calls += "E"; }
  std::string calls;
};

CharGrid grid(int cellPixel, int chars, int lines) {
  return {cellPixel, chars, lines};
}

TEST(Darkness, WhiteAndBlackPictures) {
  for (const auto& [fill, expected] : {std::pair{White, 0.0}, std::pair{Black, 765.0 * 16}}) {
    Picture picture(12, 8, fill);
    Recorder progress;
    const CellDarkness state = measureDarkness(picture.view(), grid(4, 3, 2), progress);
    ASSERT_EQ(state.CellDark.lines(), 2);
    ASSERT_EQ(state.CellDark.chars(), 3);
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(state.CellDark.value(i, j), expected);
    EXPECT_EQ(state.DarkMax, expected);
    EXPECT_EQ(state.DarkMin, expected);
  }
}

// Cells of different tones and colours, in a picture with strips beyond the grid that must not
// be read: a 2 x 2 grid of 3-pixel cells in a 7 x 8 picture.
TEST(Darkness, SumsEachCellOverItsOwnPixels) {
  Picture picture(7, 8, Black);
  picture.fill(3, 0, 3, White);
  picture.fill(0, 3, 3, 0xff102030);  // red 0x10, green 0x20, blue 0x30
  picture.fill(3, 3, 3, White);
  picture.set(5, 5, Black);
  Recorder progress;
  const CellDarkness state = measureDarkness(picture.view(), grid(3, 2, 2), progress);
  EXPECT_EQ(state.CellDark.value(0, 0), 765.0 * 9);
  EXPECT_EQ(state.CellDark.value(0, 1), 0.0);
  EXPECT_EQ(state.CellDark.value(1, 0), 9.0 * ((255 - 0x10) + (255 - 0x20) + (255 - 0x30)));
  EXPECT_EQ(state.CellDark.value(1, 1), 765.0);
  EXPECT_EQ(state.DarkMax, 765.0 * 9);
  EXPECT_EQ(state.DarkMin, 0.0);
}

TEST(Darkness, EveryLineStartsWithItsNumberAndEvents) {
  Picture picture(4, 6, White);
  Recorder progress;
  measureDarkness(picture.view(), grid(2, 2, 3), progress);
  // Further event runs can follow, only when 15 ms have passed, which these few pixels never take.
  EXPECT_EQ(progress.calls, "L0EL1EL2E");
}

TEST(Darkness, NoLinesReadsNothingAndKeepsTheStartingExtremes) {
  Recorder progress;
  const CellDarkness state = measureDarkness(PixelView{}, grid(20, 3, 0), progress);
  EXPECT_EQ(progress.calls, "");
  EXPECT_EQ(state.CellDark.lines(), 0);
  EXPECT_EQ(state.DarkMax, 0.0);
  EXPECT_EQ(state.DarkMin, std::numeric_limits<double>::infinity());
}

// Cells of 115 pixels and more can hold more than ten million of darkness: the lightest of them
// still sets DarkMin.
TEST(Darkness, CellsOfAnySizeSetDarkMin) {
  Picture picture(240, 120, Black);
  picture.fill(120, 0, 120, 0xff101010);  // 10 326 800, above ten million
  Recorder progress;
  const CellDarkness state = measureDarkness(picture.view(), grid(120, 2, 1), progress);
  EXPECT_EQ(state.DarkMax, 765.0 * 120 * 120);
  EXPECT_EQ(state.DarkMin, 3.0 * (255 - 0x10) * 120 * 120);
}

// Each band is copied into a buffer of its own, as a decoder handing out rows would, so a
// meter that reads outside its band reads the poison around it.
TEST(Darkness, BandByBandGivesTheSameCellsAsTheWholePicture) {
  const CharGrid cells = grid(5, 4, 3);
  Picture picture(23, 17, White);
  uint32_t seed = 12345;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      seed = seed * 1103515245u + 12345u;
      picture.set(x, y, 0xff000000u | (seed >> 8));
    }
  Recorder whole;
  const CellDarkness expected = measureDarkness(picture.view(), cells, whole);

  DarknessMeter meter(cells);
  for (int i = 0; i < cells.NumLine; ++i) {
    Picture band(cells.usedWidth(), cells.CellPixel, Black);
    for (int dy = 0; dy < cells.CellPixel; ++dy)
      for (int x = 0; x < cells.usedWidth(); ++x)
        band.set(x, dy, picture.view().at(x, i * cells.CellPixel + dy));
    meter.addCellLine(band.view());
  }
  EXPECT_EQ(meter.lines(), cells.NumLine);
  Picture extra(cells.usedWidth(), cells.CellPixel, Black);
  meter.addCellLine(extra.view());  // beyond the grid: ignored
  const CellDarkness banded = meter.take();
  for (int i = 0; i < cells.NumLine; ++i)
    for (int j = 0; j < cells.NumChar; ++j)
      EXPECT_EQ(banded.CellDark.value(i, j), expected.CellDark.value(i, j)) << i << "," << j;
  EXPECT_EQ(banded.DarkMax, expected.DarkMax);
  EXPECT_EQ(banded.DarkMin, expected.DarkMin);
  EXPECT_EQ(banded.BlackCell, 765.0 * 25);
}

// Cells of every width around the four pixels that are summed at once, in a picture whose
// alpha bytes vary: only red, green and blue count.
TEST(Darkness, EveryCellWidthSumsOnlyTheColours) {
  for (const int cellPixel : {1, 2, 3, 4, 5, 7, 8, 9, 33}) {
    const CharGrid cells = grid(cellPixel, 3, 2);
    Picture picture(cells.usedWidth() + 1, cells.usedHeight(), White);
    uint32_t seed = 777u + static_cast<uint32_t>(cellPixel);
    for (uint32_t& pixel : picture.pixels) {
      seed = seed * 1103515245u + 12345u;
      pixel = seed ^ (seed << 13);
    }
    Recorder progress;
    const CellDarkness dark = measureDarkness(picture.view(), cells, progress);
    for (int i = 0; i < cells.NumLine; ++i)
      for (int j = 0; j < cells.NumChar; ++j) {
        double expected = 0;
        for (int dy = 0; dy < cellPixel; ++dy)
          for (int dx = 0; dx < cellPixel; ++dx)
            expected += darknessOf(picture.view().at(j * cellPixel + dx, i * cellPixel + dy));
        EXPECT_EQ(dark.CellDark.value(i, j), expected) << cellPixel << ": " << i << "," << j;
      }
  }
}

}  // namespace
}  // namespace zenbrio
