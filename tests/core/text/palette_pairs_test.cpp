#include "core/text/palette_pairs.h"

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
double meanGap(const CellGrid<PalettePair>& shown, const ColourPair& sought) {
  double gap = 0;
  for (int shift : {16, 8, 0}) {
    double sum = 0;
    for (int i = 0; i < shown.lines(); ++i)
      for (int j = 0; j < shown.chars(); ++j) {
        const PalettePair p = shown.value(i, j);
        sum += lightOf(paletteColour(p.ink), paletteColour(p.paper), shift);
      }
    const double mean = sum / (shown.lines() * shown.chars());
    gap = std::max(gap, std::abs(mean - lightOf(sought.ink, sought.paper, shift)));
  }
  return gap;
}

// A palette's own colours stay as they are, alone and in an area, where no error is left to
// carry on; and a cell with no ink keeps its paper.
TEST(PalettePairs, ThePalettesOwnColoursKeepTheirNumbers) {
  const struct {
    ColourDepth depth;
    uint32_t ink, paper;
    PalettePair shown;
  } cases[] = {
      {ColourDepth::Standard16, 0xFF0000, 0x0000EE, {9, 4}},
      {ColourDepth::Standard16, 0xFFFFFF, 0x000000, {15, 0}},
      {ColourDepth::Standard16, 0x7F7F7F, 0xE5E5E5, {8, 7}},
      {ColourDepth::Standard16, 0x00CDCD, 0x00CDCD, {6, 6}},
      {ColourDepth::Cube256, 0xFF0000, 0x0000FF, {196, 21}},
      {ColourDepth::Cube256, 0x080808, 0xEEEEEE, {232, 255}},
      {ColourDepth::Cube256, 0x5F87AF, 0x5F87AF, {67, 67}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nearestPalettePair(pairOf(c.ink, c.paper), c.depth), c.shown) << std::hex << c.ink;
    const CellGrid<PalettePair> area =
        diffusedPalettePairs(flat(3, 4, pairOf(c.ink, c.paper)), c.depth);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(area.value(i, j), c.shown) << std::hex << c.ink;
  }
  EXPECT_EQ(nearestPalettePair({0x123456, 0xCD00CD, 0, 0}, ColourDepth::Standard16).paper, 5);
  EXPECT_EQ(nearestPalettePair({0x123456, 0xAF00D7, 0, 0}, ColourDepth::Cube256).paper, 128);
}

// An area of a colour the palette lacks: cell by cell the nearest pair misses it, while the
// area as shown, its errors carried on, comes out near it on the whole.
TEST(PalettePairs, AnAreaOfAColourThePaletteLacksComesOutNearItOnTheWhole) {
  for (ColourDepth depth : {ColourDepth::Standard16, ColourDepth::Cube256})
    for (uint32_t colour : {0x808040u, 0x305070u, 0xC09080u, 0x202020u}) {
      const ColourPair sought = pairOf(colour, colour);
      const PalettePair alone = nearestPalettePair(sought, depth);
      CellGrid<PalettePair> one;
      one.resize(1, 1);
      one.at(0, 0) = alone;
      const CellGrid<PalettePair> area = diffusedPalettePairs(flat(24, 24, sought), depth);
      EXPECT_EQ(area.value(0, 0), alone) << std::hex << colour;
      EXPECT_LT(meanGap(area, sought), 0.5 * meanGap(one, sought)) << std::hex << colour;
      EXPECT_LT(meanGap(area, sought), 0.02) << std::hex << colour;
    }
}

// The error goes only on, to the right and down: a cell never depends on the cells after it,
// so a change on the last line leaves every line before it as it was.
TEST(PalettePairs, ACellDependsOnlyOnTheCellsBeforeIt) {
  for (ColourDepth depth : {ColourDepth::Standard16, ColourDepth::Cube256}) {
    CellColourPairs pairs = flat(5, 7, pairOf(0x808040, 0x305070));
    const CellGrid<PalettePair> before = diffusedPalettePairs(pairs, depth);
    for (int j = 0; j < 7; ++j) pairs.at(4, j) = pairOf(0xFFFFFF, 0xFFFFFF);
    const CellGrid<PalettePair> after = diffusedPalettePairs(pairs, depth);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 7; ++j) EXPECT_EQ(after.value(i, j), before.value(i, j)) << i << "," << j;
    EXPECT_EQ(diffusedPalettePairs(CellColourPairs{}, depth).lines(), 0);
  }
}

}  // namespace
}  // namespace zenbrio
