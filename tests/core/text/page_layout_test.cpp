/*
 * Checks how a grid of square cells is fitted to a page: the pitch, the font size derived from it,
 * and the positions of the first and last cell, with margins that scale with the factor f.
 */
#include "core/text/page_layout.h"

#include <gtest/gtest.h>

namespace zenbrio {
namespace {

// The margin is 1000 * f on every side. For 12000 x 9000 with 10 by 8 cells, the width allows
// 10000 / 10 = 1000 and the height 7000 / 8 = 875, so the pitch is 875 and the font 875 / 20 =
// 43.75 points.
TEST(PageLayout, SmallerPitchOfTheTwoWaysFitsTheGrid) {
  const struct {
    double width, height, f;
    int chars, lines;
    double pitch, points, lastX, lastY;
  } cases[] = {
      {12000, 9000, 1.0, 10, 5, 1000, 50, 10000, 5000},
      {12000, 9000, 1.0, 10, 8, 875, 43.75, 8875, 7125},
      {12000, 9000, 1.0, 1, 1, 7000, 350, 1000, 1000},
      {8419, 5953, 1.0, 120, 90, 3953.0 / 90, 3953.0 / 90 / 20, 1000 + 119 * 3953.0 / 90,
       1000 + 89 * 3953.0 / 90},
      {12000, 9000, 0.5, 10, 5, 1100, 55, 500 + 9 * 1100, 500 + 4 * 1100},
  };
  for (const auto& c : cases) {
    const PageLayout page = pageLayout(c.width, c.height, c.chars, c.lines, c.f);
    ASSERT_FALSE(page.empty());
    EXPECT_DOUBLE_EQ(page.pitch, c.pitch) << c.chars << " x " << c.lines;
    EXPECT_DOUBLE_EQ(page.fontPoints, c.points);
    EXPECT_DOUBLE_EQ(page.x(0), 1000 * c.f);
    EXPECT_DOUBLE_EQ(page.y(0), 1000 * c.f);
    EXPECT_DOUBLE_EQ(page.x(c.chars - 1), c.lastX);
    EXPECT_DOUBLE_EQ(page.y(c.lines - 1), c.lastY);
  }
}

TEST(PageLayout, EmptyGridDrawsNothing) {
  for (const auto& [chars, lines] : {std::pair{0, 0}, std::pair{30, 0}, std::pair{0, 30}}) {
    const PageLayout page = pageLayout(12000, 9000, chars, lines, 1.0);
    EXPECT_TRUE(page.empty());
    EXPECT_EQ(page.lines * page.chars, 0);
  }
}

}  // namespace
}  // namespace zenbrio
