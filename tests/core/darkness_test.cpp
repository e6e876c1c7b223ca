#include "core/darkness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zenbrio {
namespace {

constexpr uint32_t White = 0xffffffff;
constexpr uint32_t Black = 0xff000000;

// A picture with a padded row stride, the padding black so that a misread shows.
struct Picture {
  Picture(int width, int height, uint32_t fill)
      : width(width), height(height), stride(width + 3), pixels(stride * height, Black) {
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
  void lineStarted(int line) override { calls += "L" + std::to_string(line); }
  void letEventsRun() override { calls += "E"; }
  std::string calls;
};

WorkingState grid(int cellPixel, int chars, int lines) {
  WorkingState state;
  state.CellPixel = static_cast<int16_t>(cellPixel);
  state.NumChar = static_cast<int16_t>(chars);
  state.NumLine = static_cast<int16_t>(lines);
  return state;
}

TEST(Darkness, WhiteAndBlackPictures) {
  for (const auto& [fill, expected] : {std::pair{White, 0.0}, std::pair{Black, 765.0 * 16}}) {
    WorkingState state = grid(4, 3, 2);
    Picture picture(12, 8, fill);
    Recorder progress;
    measureDarkness(state, picture.view(), progress);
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
  WorkingState state = grid(3, 2, 2);
  Picture picture(7, 8, Black);
  picture.fill(3, 0, 3, White);
  picture.fill(0, 3, 3, 0xff102030);  // red 0x10, green 0x20, blue 0x30
  picture.fill(3, 3, 3, White);
  picture.set(5, 5, Black);
  Recorder progress;
  measureDarkness(state, picture.view(), progress);
  EXPECT_EQ(state.CellDark.value(0, 0), 765.0 * 9);
  EXPECT_EQ(state.CellDark.value(0, 1), 0.0);
  EXPECT_EQ(state.CellDark.value(1, 0), 9.0 * ((255 - 0x10) + (255 - 0x20) + (255 - 0x30)));
  EXPECT_EQ(state.CellDark.value(1, 1), 765.0);
  EXPECT_EQ(state.DarkMax, 765.0 * 9);
  EXPECT_EQ(state.DarkMin, 0.0);
}

TEST(Darkness, EveryLineStartsWithItsNumberAndEvents) {
  WorkingState state = grid(2, 2, 3);
  Picture picture(4, 6, White);
  Recorder progress;
  measureDarkness(state, picture.view(), progress);
  // Further event runs can follow, only when 15 ms have passed, which these few pixels never take.
  EXPECT_EQ(progress.calls, "L0EL1EL2E");
}

TEST(Darkness, NoLinesReadsNothingAndKeepsTheStartingExtremes) {
  WorkingState state = grid(20, 3, 0);
  state.CellDark.resize(5, 5);
  Recorder progress;
  measureDarkness(state, PixelView{}, progress);
  EXPECT_EQ(progress.calls, "");
  EXPECT_EQ(state.CellDark.lines(), 0);
  EXPECT_EQ(state.DarkMax, 0.0);
  EXPECT_EQ(state.DarkMin, 10000000.0);
}

// DarkMin starts at ten million, not at the darkest possible cell, so a grid of cells all darker
// than that (possible from 115 pixels a side) leaves it there.
TEST(Darkness, CellsDarkerThanTenMillionLeaveDarkMinAtTenMillion) {
  WorkingState state = grid(115, 1, 1);
  Picture picture(115, 115, Black);
  Recorder progress;
  measureDarkness(state, picture.view(), progress);
  EXPECT_EQ(state.DarkMax, 765.0 * 115 * 115);
  EXPECT_EQ(state.DarkMin, 10000000.0);
}

}  // namespace
}  // namespace zenbrio
