#include "core/conversion/mapping.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "core/conversion/conversion_random.h"

namespace zenbrio {
namespace {

// Fifteen characters "a".."o": two of the lightest ink, then two more ink per position. The
// search covers positions 0 to 4 (15 - 11).
CharDataBase smallDatabase() {
  CharDataBase dataBase;
  const int dots[15] = {10, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36};
  dataBase.CharCount = 15;
  for (int k = 0; k < 15; ++k) {
    dataBase.CharList.emplace_back(1, static_cast<char>('a' + k));
    dataBase.CharDots.push_back(static_cast<int16_t>(dots[k]));
  }
  dataBase.DotsMin = 10;
  dataBase.DotsMax = 36;
  return dataBase;
}

TEST(Brightness, MovesTheExtremesByFiftiethsOfDarkMax) {
  const struct {
    int brightness;
    double darkMin, darkMax;
  } cases[] = {
      {0, -800, 1000}, {49, 180, 1000}, {50, 200, 1000}, {51, 200, 1020}, {100, 200, 2000}};
  for (const auto& c : cases) {
    const DarknessRange range = applyBrightness({1000, 200}, c.brightness);
    EXPECT_EQ(range.DarkMin, c.darkMin) << c.brightness;
    EXPECT_EQ(range.DarkMax, c.darkMax) << c.brightness;
  }
}

TEST(Mapping, BasePositionStopsElevenShortOfTheEnd) {
  const BasePositions bases(smallDatabase());
  // Ink equal to the level does not qualify, so the lightest characters are never a base.
  const struct {
    int level, base;
  } cases[] = {{0, 0}, {9, 0}, {10, 2}, {11, 2}, {12, 3}, {15, 4}, {16, 4}, {36, 4}, {500, 4}};
  for (const auto& c : cases) EXPECT_EQ(bases.of(c.level), c.base) << c.level;
}

TEST(Mapping, BasePositionIsTheFirstAboveTheLevelInAnyOrder) {
  CharDataBase dataBase = smallDatabase();
  const int dots[15] = {30, 12, 40, 11, 50, 20, 60, 5, 70, 80, 1, 2, 3, 4, 5};
  for (int k = 0; k < 15; ++k) dataBase.CharDots[k] = static_cast<int16_t>(dots[k]);
  const BasePositions bases(dataBase);
  for (int level = 0; level <= 90; ++level) {
    int first = 4;
    for (int k = 4; k >= 0; --k)
      if (level < dots[k]) first = k;
    EXPECT_EQ(bases.of(level), first) << level;
  }
}

std::function<float()> draws(std::deque<float> values) {
  return [values]() mutable {
    const float r = values.front();
    values.pop_front();
    return r;
  };
}

// Cells of 10 pixels a side, so a black cell's darkness is 76500.
CellDarkness cells(int lines, int chars) {
  CellDarkness dark;
  dark.CellDark.resize(lines, chars);
  dark.BlackCell = 76500;
  return dark;
}

CellDarkness oneLine(std::initializer_list<double> darkness) {
  CellDarkness dark = cells(1, static_cast<int>(darkness.size()));
  int j = 0;
  for (double cell : darkness) dark.CellDark.at(0, j++) = cell;
  return dark;
}

std::string lineOf(const CellText& text, int line) {
  std::string characters;
  for (int j = 0; j < text.chars(); ++j) characters += text.value(line, j);
  return characters;
}

TEST(Mapping, LightestAndDarkestCellsKeepOffTheEnds) {
  // The last draw below 1 lands on the tenth position from the base.
  const float highest = 0x1.fffffep-1f;
  const CellText text = mapCells(oneLine({0, 7650, 0, 7650}), {7650, 0}, {}, smallDatabase(),
                                 draws({0, 0, highest, highest}));
  // Lightest: base "c", past both characters of the lightest ink, so "c" to "l"; darkest:
  // base "e", so at most "n", never "o".
  EXPECT_EQ(lineOf(text, 0), "celn");
}

TEST(Mapping, DrawsOneNumberPerCellLineByLine) {
  // Every cell 0: base "c".
  const CellText text = mapCells(cells(2, 3), {100, 0}, {}, smallDatabase(),
                                 draws({0.05f, 0.15f, 0.25f, 0.35f, 0.45f, 0.55f}));
  EXPECT_EQ(text.lines(), 2);
  EXPECT_EQ(lineOf(text, 0), "cde");
  EXPECT_EQ(lineOf(text, 1), "fgh");
}

// With every cell as dark as the others there is no range; each cell's darkness against black
// places it instead, so a black picture comes out dense and a white one light.
TEST(Mapping, FlatPictureUsesTheCellsOwnDarkness) {
  const struct {
    double dark;
    const char* text;
  } cases[] = {{0, "cc"}, {7650, "dd"}, {76500, "ee"}};
  for (const auto& c : cases) {
    const CellText text =
        mapCells(oneLine({c.dark, c.dark}), {c.dark, c.dark}, {}, smallDatabase(), draws({0, 0}));
    EXPECT_EQ(lineOf(text, 0), c.text) << c.dark;
  }
}

TEST(ConversionRandom, StartsFromTheSameFixedStateEveryRun) {
  ConversionRandom first;
  ConversionRandom second;
  // The first value of the standard generator's default state, 3499211612, in its top 24 bits.
  EXPECT_EQ(first.draw(), static_cast<float>(3499211612u >> 8) / 16777216.0f);
  EXPECT_EQ(second.draw(), static_cast<float>(3499211612u >> 8) / 16777216.0f);
  for (int k = 2; k < 10000; ++k) {
    const float r = first.draw();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
  }
  // The standard's check value: the 10000th value of the default state.
  EXPECT_EQ(first.draw(), static_cast<float>(4123659995u >> 8) / 16777216.0f);
}

}  // namespace
}  // namespace zenbrio
