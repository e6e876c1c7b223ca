#include "core/database/database_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zenbrio {
namespace {

TEST(SortByInk, ExchangesPairsSoThatEqualInksEndInTheExchangeOrder) {
  // The fourth element lies beyond CharCount and must stay where it is.
  const CharDataBase state = sortByInk({3, 20, 10, {"P", "Q", "R", "beyond"}, {20, 20, 10, 0}});
  EXPECT_EQ(state.CharList[0], "R");
  EXPECT_EQ(state.CharList[1], "Q");  // a stable sort would give P here
  EXPECT_EQ(state.CharList[2], "P");
  EXPECT_EQ(state.CharDots[0], 10);
  EXPECT_EQ(state.CharDots[2], 20);
  EXPECT_EQ(state.CharList[3], "beyond");
}

// The exchange sort as the database has always been sorted, one comparison at a time.
void referenceSort(std::vector<int16_t>& dots, std::vector<std::string>& list) {
  for (std::size_t j = 0; j + 1 < dots.size(); ++j)
    for (std::size_t k = j + 1; k < dots.size(); ++k)
      if (dots[j] > dots[k]) {
        std::swap(dots[j], dots[k]);
        std::swap(list[j], list[k]);
      }
}

TEST(SortByInk, GivesTheOrderOfThePlainExchangeSortAmongManyTies) {
  for (const int count : {2, 17, 1000, 3134}) {
    CharDataBase unsorted;
    unsorted.CharCount = static_cast<int16_t>(count);
    uint32_t seed = 12345;
    for (int i = 0; i < count; ++i) {
      seed = seed * 1103515245u + 12345u;
      unsorted.CharDots.push_back(static_cast<int16_t>(static_cast<int>(seed >> 16) % 40 - 5));
      unsorted.CharList.push_back(std::to_string(i));
    }
    std::vector<int16_t> dots = unsorted.CharDots;
    std::vector<std::string> list = unsorted.CharList;
    referenceSort(dots, list);
    const CharDataBase state = sortByInk(unsorted);
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(state.CharList[i], list[i]) << count << " at " << i;
      ASSERT_EQ(state.CharDots[i], dots[i]) << count << " at " << i;
    }
  }
}

TEST(InkRange, StartsAtTheWholeCanvasAndFollowsEveryGlyph) {
  CharDataBase state;
  state.CharDots.resize(4);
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

TEST(ProgressPercents, ChangeFirstAtOnePercentAndNeverReachAHundred) {
  const struct {
    int count;
    int index;
    int percent;  // 0: the text stays
  } cases[] = {
      {2965, 0, 0},    {2965, 28, 0},    {2965, 29, 1},     {2965, 59, 2}, {2965, 2935, 99},
      {2965, 2964, 0}, {50, 0, 1},       {50, 1, 2},        {50, 2, 4},  // the smallest d counts
      {6699, 66, 1},   {6699, 6632, 99}, {6699, 6698, 100},  // 66.99 * 100 falls just short of 6699
                                                             // in double precision
  };
  for (const auto& c : cases)
    EXPECT_EQ(progressPercents(c.count)[c.index], c.percent) << c.count << " " << c.index;
  const std::vector<int> levelOne = progressPercents(2965);
  ASSERT_EQ(levelOne.size(), 2965u);
  EXPECT_EQ(std::count(levelOne.begin(), levelOne.end(), 0), 2965 - 99);
}

}  // namespace
}  // namespace zenbrio
