#include "core/text/standard_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/conversion/colour_space.h"
#include "core/picture/pixel_view.h"

namespace zenbrio {
namespace {

constexpr float Cover = 0.3f;

ColourPair pairOf(uint32_t ink, uint32_t paper) {
  return {ink, paper, Cover, Cover * Cover + 0.01f};
}

CellColourPairs flat(int lines, int chars, const ColourPair& pair) {
  CellColourPairs pairs;
  pairs.resize(lines, chars);
  for (int i = 0; i < lines; ++i)
    for (int j = 0; j < chars; ++j) pairs.at(i, j) = pair;
  return pairs;
}

// One component, in light, of a cell that shows `ink` and `paper` at the ink share.
double lightOf(uint32_t ink, uint32_t paper, int shift) {
  const auto light = [&](uint32_t c) { return linearOf(static_cast<int>(c >> shift & 0xFF)); };
  return Cover * light(ink) + (1 - Cover) * light(paper);
}

// The largest gap in light, over the three components, between the mean of the cells shown and
// the cell sought.
double meanGap(const CellGrid<StandardPair>& shown, const ColourPair& sought) {
  double gap = 0;
  for (int shift : {16, 8, 0}) {
    double sum = 0;
    for (int i = 0; i < shown.lines(); ++i)
      for (int j = 0; j < shown.chars(); ++j) {
        const StandardPair p = shown.value(i, j);
        sum += lightOf(standardColour(p.ink), standardColour(p.paper), shift);
      }
    const double mean = sum / (shown.lines() * shown.chars());
    gap = std::max(gap, std::abs(mean - lightOf(sought.ink, sought.paper, shift)));
  }
  return gap;
}

// The sixteen's own colours stay as they are, alone and in an area, where no error is left to
// carry on; and a cell with no ink keeps its paper.
TEST(StandardColours, TheirOwnColoursKeepTheirNumbers) {
  const struct {
    uint32_t ink, paper;
    StandardPair shown;
  } cases[] = {
      {0xFF0000, 0x0000EE, {9, 4}}, {0xFFFFFF, 0x000000, {15, 0}}, {0x7F7F7F, 0xE5E5E5, {8, 7}},
      {0x00CDCD, 0x00CDCD, {6, 6}}, {0x000000, 0x000000, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nearestStandardPair(pairOf(c.ink, c.paper)), c.shown) << std::hex << c.ink;
    const CellGrid<StandardPair> area = diffusedStandardPairs(flat(3, 4, pairOf(c.ink, c.paper)));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(area.value(i, j), c.shown) << std::hex << c.ink;
  }
  EXPECT_EQ(nearestStandardPair({0x123456, 0xCD00CD, 0, 0}).paper, 5);
}

// An area of a colour the sixteen lack: cell by cell the nearest pair misses it, while the
// area as shown, its errors carried on, comes out near it on the whole.
TEST(StandardColours, AnAreaOfAColourTheyLackComesOutNearItOnTheWhole) {
  for (uint32_t colour : {0x808040u, 0x305070u, 0xC09080u, 0x202020u}) {
    const ColourPair sought = pairOf(colour, colour);
    const StandardPair alone = nearestStandardPair(sought);
    CellGrid<StandardPair> one;
    one.resize(1, 1);
    one.at(0, 0) = alone;
    const CellGrid<StandardPair> area = diffusedStandardPairs(flat(24, 24, sought));
    EXPECT_EQ(area.value(0, 0), alone) << std::hex << colour;
    EXPECT_LT(meanGap(area, sought), 0.5 * meanGap(one, sought)) << std::hex << colour;
    EXPECT_LT(meanGap(area, sought), 0.02) << std::hex << colour;
  }
}

// The error goes only on, to the right and down: a cell never depends on the cells after it,
// so a change on the last line leaves every line before it as it was.
TEST(StandardColours, ACellDependsOnlyOnTheCellsBeforeIt) {
  CellColourPairs pairs = flat(5, 7, pairOf(0x808040, 0x305070));
  const CellGrid<StandardPair> before = diffusedStandardPairs(pairs);
  for (int j = 0; j < 7; ++j) pairs.at(4, j) = pairOf(0xFFFFFF, 0xFFFFFF);
  const CellGrid<StandardPair> after = diffusedStandardPairs(pairs);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 7; ++j) EXPECT_EQ(after.value(i, j), before.value(i, j)) << i << "," << j;
  EXPECT_EQ(diffusedStandardPairs(CellColourPairs{}).lines(), 0);
}

}  // namespace
}  // namespace zenbrio
