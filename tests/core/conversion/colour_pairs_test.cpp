#include "core/conversion/colour_pairs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/conversion/convert.h"
#include "core/database/database_builder.h"
#include "core/picture/pixel_view.h"
#include "support/conversion_ways.h"
#include "support/drawn_glyphs.h"

namespace zenbrio {
namespace {

using test::DrawnGlyphs;
using test::DrawnPicture;

// Glyphs of known shape on the 55 x 55 canvas, in ascending ink; "split" has its edge on a
// block's edge of an 11 x 11 layout.
DrawnGlyphs colourDatabase() {
  DrawnGlyphs db;
  db.add("light", [](int x, int y) { return x < 10 && y < 10; });
  db.add("even", [](int x, int y) { return (x / 5 + y / 5) % 2 == 0 && x < 50 && y < 50; });
  db.add("split", [](int x, int) { return x < 25; });
  db.add("top", [](int, int y) { return y < 25; });
  db.add("bottom", [](int, int y) { return y >= 30; });
  db.done();
  return db;
}

ConversionRequest request(const DrawnGlyphs& db, bool pairs, ColourSpace space = {}) {
  ConversionRequest r{.dataBase = db.dataBase, .byShape = ShapeRequest(db.layouts)};
  if (pairs) r.colourPairs.emplace(db.layouts, ColourFit{.space = space});
  return r;
}

int gap(uint32_t a, uint32_t b) {
  return std::max({std::abs(redOf(a) - redOf(b)), std::abs(greenOf(a) - greenOf(b)),
                   std::abs(blueOf(a) - blueOf(b))});
}

// A cell whose left 25 of 55 pixels are one colour and the rest another: the character that
// parts it there gets the first colour for its ink and the other for its paper, in every space
// (within the little that the ridge pulls them together).
TEST(ColourPairs, AnEdgeAlongACharactersInkGivesItsTwoColours) {
  const DrawnGlyphs db = colourDatabase();
  const uint32_t left = 0xC81E28, right = 0x143CDC;
  const DrawnPicture picture(55, 55, [&](int x, int) { return x < 25 ? left : right; });
  for (ColourSpace space : {ColourSpace::Encoded, ColourSpace::Linear, ColourSpace::OkLab}) {
    const Conversion c = convert(picture.view(), {55, 1, 1}, request(db, true, space));
    ASSERT_EQ(c.text.value(0, 0), "split") << static_cast<int>(space);
    const ColourPair pair = c.pairs.value(0, 0);
    EXPECT_LE(gap(pair.ink, left), 2) << static_cast<int>(space);
    EXPECT_LE(gap(pair.paper, right), 2) << static_cast<int>(space);
    EXPECT_NEAR(pair.cover, 25.0 / 55, 1e-6);
  }
}

// Red above and green below, of one darkness: by darkness alone the cell is even, and only its
// colours tell where its edge runs, so the character chosen with the colours follows it. An
// even cell keeps the character of the shape fit and gets its own colour twice.
TEST(ColourPairs, ByShapeTheColoursChooseTheCharacter) {
  const DrawnGlyphs db = colourDatabase();
  const DrawnPicture edge(55, 55, [](int, int y) { return y < 27 ? 0xC80000u : 0x00C800u; });
  const std::string alone = convert(edge.view(), {55, 1, 1}, request(db, false)).text.value(0, 0);
  const Conversion paired = convert(edge.view(), {55, 1, 1}, request(db, true));
  EXPECT_NE(alone, "top");
  EXPECT_NE(alone, "bottom");
  EXPECT_TRUE(paired.text.value(0, 0) == "top" || paired.text.value(0, 0) == "bottom")
      << paired.text.value(0, 0);

  const DrawnPicture grey(55, 55, [](int, int) { return 0x808080u; });
  const Conversion even = convert(grey.view(), {55, 1, 1}, request(db, true));
  EXPECT_EQ(even.text.value(0, 0),
            convert(grey.view(), {55, 1, 1}, request(db, false)).text.value(0, 0));
  EXPECT_EQ(even.pairs.value(0, 0).ink, 0x808080u);
  EXPECT_EQ(even.pairs.value(0, 0).paper, 0x808080u);
}

// Edges and colours everywhere: the same text and colours on one thread as on eight, and cell
// line by cell line as from the whole picture.
TEST(ColourPairs, TheSameOnAnyNumberOfThreadsAndStreamed) {
  const DrawnGlyphs db = colourDatabase();
  const DrawnPicture picture(96, 72, [](int x, int y) {
    const uint32_t r = static_cast<uint32_t>((x * 37 + y * 11) % 256);
    const uint32_t g = static_cast<uint32_t>(((x / 5) * (y / 7) * 53) % 256);
    const uint32_t b = static_cast<uint32_t>((x * x + 3 * y) % 256);
    return r << 16 | g << 8 | b;
  });
  const CharGrid grid{12, 8, 6};
  const auto [a, b, c] = test::convertedThreeWays(picture.view(), grid, request(db, true));
  for (int i = 0; i < grid.NumLine; ++i)
    for (int j = 0; j < grid.NumChar; ++j) {
      EXPECT_EQ(a.text.value(i, j), b.text.value(i, j));
      EXPECT_EQ(a.text.value(i, j), c.text.value(i, j));
      EXPECT_EQ(a.pairs.value(i, j), b.pairs.value(i, j));
      EXPECT_EQ(a.pairs.value(i, j), c.pairs.value(i, j));
    }
}

}  // namespace
}  // namespace zenbrio
