/*
 * Checks the steps that build a character database in a WorkingState: counting a glyph's ink,
 * recording it with the running range, sorting by ink and reporting progress.
 */
#include "core/database_builder.h"

#include <gtest/gtest.h>

namespace zenbrio {
namespace {

// Comparing the first place with each later one swaps P with R, giving R, Q, P; the equal inks of
// Q and P then stay put.
TEST(SortByInk, ExchangesPairsSoThatEqualInksEndInTheExchangeOrder) {
  WorkingState state;
  state.CharCount = 3;
  state.CharList[0] = "P";
  state.CharList[1] = "Q";
  state.CharList[2] = "R";
  state.CharDots[0] = 20;
  state.CharDots[1] = 20;
  state.CharDots[2] = 10;
  state.CharList[3] = "beyond";
  // An ink of 0 would move to the front if the sort ignored CharCount.
  state.CharDots[3] = 0;
  sortByInk(state);
  EXPECT_EQ(state.CharList[0], "R");
  EXPECT_EQ(state.CharList[1], "Q");  // a stable sort would give P here
  EXPECT_EQ(state.CharList[2], "P");
  EXPECT_EQ(state.CharDots[0], 10);
  EXPECT_EQ(state.CharDots[2], 20);
  EXPECT_EQ(state.CharList[3], "beyond");
}

TEST(InkRange, StartsAtTheWholeCanvasAndFollowsEveryGlyph) {
  WorkingState state;
  // The range starts upside down, maximum below minimum, so that recorded inks can set both ends.
  resetInkRange(state);
  EXPECT_EQ(state.DotsMax, 0);
  EXPECT_EQ(state.DotsMin, 3025);
  const int16_t inks[] = {500, 0, 1300, 700};
  for (int j = 0; j < 4; ++j) recordInk(state, j, inks[j]);
  EXPECT_EQ(state.DotsMax, 1300);
  EXPECT_EQ(state.DotsMin, 0);
  EXPECT_EQ(state.CharDots[2], 1300);
}

TEST(CountInk, CountsPixelsWithNoRedInsideTheViewOnly) {
  // Two rows of three pixels, four apart; the fourth of each row lies outside the view.
  const uint32_t pixels[] = {
      0xFF000000, 0xFF0000FF, 0xFF010101, 0xFF000000,  // black, blue, dark grey, outside
      0xFF00FF00, 0xFFFFFFFF, 0xFF00FFFF, 0xFF000000,  // green, white, cyan, outside
  };
  EXPECT_EQ(countInk(PixelView{3, 2, 4, pixels}), 4);
}

// The cases fit a change at the whole part of count * d / 100. For 50, both 4 and 5 percent fall
// on index 2, and 4 is shown.
TEST(ProgressPercent, ChangesFirstAtOnePercentAndNeverReachesAHundred) {
  const struct {
    int count;
    int index;
    std::optional<int> percent;
  } cases[] = {
      {2965, 0, std::nullopt},
      {2965, 28, std::nullopt},
      {2965, 29, 1},
      {2965, 59, 2},
      {2965, 2935, 99},
      {2965, 2964, std::nullopt},
      {50, 0, 1},
      {50, 1, 2},
      {50, 2, 4},  // the smallest d counts
      {6699, 66, 1},
      {6699, 6632, 99},
  };
  for (const auto& c : cases)
    EXPECT_EQ(progressPercent(c.count, c.index), c.percent) << c.count << " " << c.index;
  int changes = 0;
  for (int j = 0; j < 2965; ++j) changes += progressPercent(2965, j).has_value() ? 1 : 0;
  // The percents lie 29.65 characters apart, so 1 to 99 fall on 99 different indexes.
  EXPECT_EQ(changes, 99);
}

}  // namespace
}  // namespace zenbrio
