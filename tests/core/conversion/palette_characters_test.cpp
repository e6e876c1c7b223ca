#include "core/conversion/palette_characters.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/conversion/convert.h"
#include "core/database/database_builder.h"
#include "core/picture/pixel_view.h"
#include "core/text/palette_pairs.h"
#include "support/conversion_ways.h"
#include "support/drawn_glyphs.h"

namespace zenbrio {
namespace {

using test::DrawnGlyphs;
using test::DrawnPicture;

// Glyphs of known ink on the 55 x 55 canvas, in ascending ink: two of it even across the cell
// (a quarter and a half of the pixels) and one whose ink is the left 25 columns.
DrawnGlyphs database() {
  DrawnGlyphs db;
  db.add("blank", [](int, int) { return false; });
  db.add("dots", [](int x, int y) { return x % 2 == 0 && y % 2 == 0; });
  db.add("split", [](int x, int) { return x < 25; });
  db.add("checker", [](int x, int y) { return (x + y) % 2 == 0; });
  db.done();
  return db;
}

ConversionRequest request(const DrawnGlyphs& db) {
  ConversionRequest r{.dataBase = db.dataBase, .byShape = ShapeRequest(db.layouts)};
  r.colourPairs.emplace(db.layouts);
  r.standardColours = true;
  return r;
}

// A cell of red and yellow mixed half and half in light, which none of the sixteen shows: the
// character of even ink on half the cell, in red on yellow (or yellow on red), shows it.
TEST(PaletteCharacters, TheCharactersInkShareMixesTheTwoColours) {
  const DrawnGlyphs db = database();
  const DrawnPicture orange(55, 55, [](int, int) { return 0xFFBC00u; });
  const Conversion c = convert(orange.view(), {55, 1, 1}, request(db));
  EXPECT_EQ(c.text.value(0, 0), "checker");
  const ColourPair pair = c.pairs.value(0, 0);
  EXPECT_EQ((std::set<uint32_t>{pair.ink, pair.paper}), (std::set<uint32_t>{0xFF0000, 0xFFFF00}));
}

// An edge between two of the sixteen along a character's ink: that character, in those two.
TEST(PaletteCharacters, AnEdgeGetsTheCharacterThatFollowsIt) {
  const DrawnGlyphs db = database();
  const DrawnPicture edge(55, 55, [](int x, int) { return x < 25 ? 0xFF0000u : 0x0000EEu; });
  const Conversion c = convert(edge.view(), {55, 1, 1}, request(db));
  EXPECT_EQ(c.text.value(0, 0), "split");
  EXPECT_EQ(c.pairs.value(0, 0).ink, 0xFF0000u);
  EXPECT_EQ(c.pairs.value(0, 0).paper, 0x0000EEu);
  EXPECT_NEAR(c.pairs.value(0, 0).cover, 25.0 / 55, 1e-6);
}

// Colours everywhere: every pair is of the sixteen's own colours, and the text and pairs are
// the same on one thread as on eight, and cell line by cell line as from the whole picture.
TEST(PaletteCharacters, TheSixteensOwnColoursTheSameOnAnyNumberOfThreadsAndStreamed) {
  const DrawnGlyphs db = database();
  const DrawnPicture picture(96, 72, [](int x, int y) {
    const uint32_t r = static_cast<uint32_t>((x * 37 + y * 11) % 256);
    const uint32_t g = static_cast<uint32_t>(((x / 5) * (y / 7) * 53) % 256);
    const uint32_t b = static_cast<uint32_t>((x * x + 3 * y) % 256);
    return r << 16 | g << 8 | b;
  });
  std::set<uint32_t> sixteen;
  for (int n = 0; n < 16; ++n) sixteen.insert(paletteColour(n));
  const CharGrid grid{12, 8, 6};
  const auto [a, b, c] = test::convertedThreeWays(picture.view(), grid, request(db));
  std::set<std::string> characters;
  for (int i = 0; i < grid.NumLine; ++i)
    for (int j = 0; j < grid.NumChar; ++j) {
      EXPECT_TRUE(sixteen.count(a.pairs.value(i, j).ink)) << std::hex << a.pairs.value(i, j).ink;
      EXPECT_TRUE(sixteen.count(a.pairs.value(i, j).paper));
      EXPECT_EQ(a.text.value(i, j), b.text.value(i, j));
      EXPECT_EQ(a.text.value(i, j), c.text.value(i, j));
      EXPECT_EQ(a.pairs.value(i, j), b.pairs.value(i, j));
      EXPECT_EQ(a.pairs.value(i, j), c.pairs.value(i, j));
      characters.insert(a.text.value(i, j));
    }
  EXPECT_GT(characters.size(), 1u);
}

}  // namespace
}  // namespace zenbrio
