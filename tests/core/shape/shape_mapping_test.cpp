#include "core/conversion/convert.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/conversion/mapping.h"
#include "core/database/database_builder.h"

namespace zenbrio {
namespace {

// A picture of 32-bit pixels, white unless `black` says otherwise.
struct Picture {
  int width, height;
  std::vector<uint32_t> pixels;
  Picture(int w, int h, const std::function<bool(int, int)>& black) : width(w), height(h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels.push_back(black(x, y) ? 0xff000000u : 0xffffffffu);
  }
  PixelView view() const { return {width, height, width, pixels.data()}; }
};

// Glyphs of known shape on the 55 x 55 canvas, in ascending ink.
struct ShapeDatabase {
  CharDataBase dataBase;
  GlyphLayouts layouts;

  void add(const std::string& name, const std::function<bool(int, int)>& ink) {
    const Picture glyph(GlyphSide, GlyphSide, ink);
    layouts.add(name, glyph.view());
    dataBase.CharList.push_back(name);
    dataBase.CharDots.push_back(static_cast<int16_t>(countInk(glyph.view())));
  }
};

ShapeDatabase shapeDatabase() {
  ShapeDatabase db;
  db.add("light", [](int x, int y) { return x < 10 && y < 10; });
  db.add("left", [](int x, int) { return x < 27; });
  db.add("top", [](int, int y) { return y < 27; });
  db.add("even", [](int x, int y) { return (x + y) % 2 == 0; });
  db.add("right", [](int x, int) { return x >= 28; });
  db.add("bottom", [](int, int y) { return y >= 28; });
  db.add("full", [](int, int) { return true; });
  db.dataBase.CharCount = static_cast<int16_t>(db.dataBase.CharList.size());
  db.dataBase.DotsMin = db.dataBase.CharDots.front();
  db.dataBase.DotsMax = db.dataBase.CharDots.back();
  return db;
}

// The fit without its last steps, the reader's choice and the empty cells, which have tests
// of their own.
constexpr ShapeFit Bare{.readerSweeps = 0, .blank = 0};

ConversionRequest byShape(const ShapeDatabase& db, const ShapeFit& fit = Bare) {
  return {.dataBase = db.dataBase, .byShape = ShapeRequest(db.layouts, fit)};
}

// The one cell of a picture of `cell` pixels. With a single cell the range is empty, so the
// cell is placed against a black cell: a half-dark cell asks for half the database's ink range.
std::string shapeOf(const ShapeDatabase& db, int cell, const std::function<bool(int, int)>& dark,
                    const ShapeFit& fit = Bare) {
  const Picture picture(cell, cell, dark);
  return convert(picture.view(), {cell, 1, 1}, byShape(db, fit)).text.value(0, 0);
}

TEST(ShapeMapping, CellsDarkOnTheRightGetCharactersWithTheirInkOnTheRight) {
  const ShapeDatabase db = shapeDatabase();
  const struct {
    const char* name;
    int cell;
    std::function<bool(int, int)> dark;
  } cases[] = {
      {"vertical bar", 10, [](int x, int) { return x >= 5; }},
      {"diagonal edge", 10, [](int x, int y) { return 3 * (2 * x - 9) > (2 * y - 9); }},
      {"bar in a 7-pixel cell", 7, [](int x, int) { return x >= 4; }},
  };
  for (const auto& c : cases) EXPECT_EQ(shapeOf(db, c.cell, c.dark), "right") << c.name;
  // A third of a 3-pixel cell asks for less ink than any half glyph has, so the band is opened
  // to the whole database: the shape still decides among blocks of unequal size.
  EXPECT_EQ(shapeOf(db, 3, [](int x, int) { return x == 2; }, {.band = 1, .readerSweeps = 0}),
            "right");
}

TEST(ShapeMapping, FlatCellsGetTheirToneAndOtherSidesTheirShape) {
  const ShapeDatabase db = shapeDatabase();
  const struct {
    const char* name;
    int cell;
    std::function<bool(int, int)> dark;
    const char* expected;
  } cases[] = {
      {"grey", 10, [](int x, int y) { return (x + y) % 2 == 0; }, "even"},
      {"white", 10, [](int, int) { return false; }, "light"},
      {"black", 10, [](int, int) { return true; }, "full"},
      {"dark top", 10, [](int, int y) { return y < 5; }, "top"},
      {"dark bottom", 10, [](int, int y) { return y >= 5; }, "bottom"},
      {"dark left", 10, [](int x, int) { return x < 5; }, "left"},
      // No ink within the band: the characters of the nearest ink, by shape among them.
      {"dark fifth", 10, [](int x, int) { return x >= 8; }, "light"},
      {"dark three tenths", 10, [](int x, int) { return x >= 7; }, "right"},
      // One pixel has no shape: the nearest ink decides.
      {"1-pixel black", 1, [](int, int) { return true; }, "full"},
      {"1-pixel white", 1, [](int, int) { return false; }, "light"},
  };
  for (const auto& c : cases) EXPECT_EQ(shapeOf(db, c.cell, c.dark), c.expected) << c.name;
}

TEST(ShapeMapping, EqualCostsGoToTheFirstDatabasePosition) {
  ShapeDatabase db;
  db.add("first", [](int x, int) { return x >= 28; });
  db.add("twin", [](int x, int) { return x >= 28; });
  db.dataBase.CharCount = 2;
  db.dataBase.DotsMin = db.dataBase.DotsMax = db.dataBase.CharDots[0];
  EXPECT_EQ(shapeOf(db, 10, [](int x, int) { return x >= 5; }), "first");
}

// No ink lies within a narrow band around the cell's level, and two inks are as near, one
// below and one above: the lighter is taken.
TEST(ShapeMapping, ATieForTheNearestInkGoesToTheLighterCharacter) {
  ShapeDatabase db;
  db.add("blank", [](int, int) { return false; });
  db.add("full", [](int, int) { return true; });
  db.dataBase.CharCount = 2;
  db.dataBase.DotsMin = db.dataBase.CharDots.front();
  db.dataBase.DotsMax = db.dataBase.CharDots.back();
  // A 10-pixel cell with 40 black pixels is alone in its grid: its level is its own darkness
  // against a black cell's.
  const double dark = BlackPixelDarkness * 40.0;
  const int level = levelOf(db.dataBase, cellRatio({dark, dark}, BlackPixelDarkness * 100.0, dark));
  const auto firstPixels = [](int count) {
    return [count](int x, int y) { return y * GlyphSide + x < count; };
  };
  db.add("heavier", firstPixels(level + 1));
  db.add("lighter", firstPixels(level - 1));
  db.dataBase.CharCount = 4;
  EXPECT_EQ(shapeOf(db, 10, [](int, int y) { return y < 4; },
                    {.band = 0.0001, .readerSweeps = 0, .blank = 0}),
            "lighter");
}

// No character is as empty as the ground: a cell as white as the paper, or, for light ink, as
// black as the screen, is left as an ideographic space; one a little inkier is not.
TEST(ShapeMapping, CellsAsEmptyAsTheGroundAreLeftBlank) {
  const ShapeDatabase db = shapeDatabase();
  const Picture picture(40, 10, [](int x, int y) {
    if (x < 10) return false;             // white
    if (x < 20) return true;              // black
    if (x < 30) return y == 0 && x < 25;  // 5 dark pixels of 100: not as white as paper
    return !(y == 0 && x < 35);           // 5 light pixels of 100: not as black
  });
  const ShapeFit fit{.readerSweeps = 0};
  for (const bool invert : {false, true}) {
    ConversionRequest request = byShape(db, fit);
    request.invert = invert;
    const CellText text = convert(picture.view(), {10, 4, 1}, request).text;
    EXPECT_EQ(text.value(0, 0) == "\u3000", !invert) << invert;
    EXPECT_EQ(text.value(0, 1) == "\u3000", invert) << invert;
    EXPECT_NE(text.value(0, 2), "\u3000") << invert;
    EXPECT_NE(text.value(0, 3), "\u3000") << invert;
  }
}

TEST(ShapeMapping, AFewLargeCellsAreSeenInBlocksFinerThanAFifth) {
  // Two stripes of equal ink within the same fifth of the canvas, a ninth of it apart: only
  // blocks finer than a fifth tell them apart. One dark column of eleven asks for their ink.
  ShapeDatabase db;
  db.add("blank", [](int, int) { return false; });
  db.add("outer", [](int x, int) { return x < 5; });
  db.add("inner", [](int x, int) { return x >= 5 && x < 10; });
  db.add("full", [](int, int) { return true; });
  db.dataBase.CharCount = 4;
  db.dataBase.DotsMin = db.dataBase.CharDots.front();
  db.dataBase.DotsMax = db.dataBase.CharDots.back();
  EXPECT_EQ(shapeOf(db, 11, [](int x, int) { return x == 1; }), "inner");
  EXPECT_EQ(shapeOf(db, 11, [](int x, int) { return x == 0; }), "outer");
}

TEST(ShapeMapping, TextHasTheGridsLinesAndCharactersAndIgnoresTheStripsOutside) {
  const ShapeDatabase db = shapeDatabase();
  // 25 x 12 pixels in cells of 10: two characters, one line; the rest is never read.
  const Picture picture(25, 12, [](int x, int) { return x % 10 >= 5; });
  const CellText text = convert(picture.view(), {10, 2, 1}, byShape(db)).text;
  ASSERT_EQ(text.lines(), 1);
  ASSERT_EQ(text.chars(), 2);
  EXPECT_EQ(text.value(0, 0), "right");
  EXPECT_EQ(text.value(0, 1), "right");
  EXPECT_EQ(convert(picture.view(), {10, 2, 0}, byShape(db)).text.lines(), 0);
}

TEST(GlyphLayouts, SharesAreOfEachBlocksOwnArea) {
  GlyphLayouts layouts;
  // Ink in the first 27 columns: with two blocks per side the left blocks are 27 wide and full.
  const Picture glyph(GlyphSide, GlyphSide, [](int x, int) { return x < 27; });
  layouts.add("left", glyph.view());
  const float* two = layouts.of(2, 0);
  EXPECT_FLOAT_EQ(two[0], 1.f);
  EXPECT_FLOAT_EQ(two[1], 0.f);
  EXPECT_FLOAT_EQ(two[2], 1.f);
  EXPECT_FLOAT_EQ(two[3], 0.f);
  EXPECT_FLOAT_EQ(*layouts.of(1, 0), 27.f / 55.f);
  const float* five = layouts.of(5, 0);  // blocks of 11 columns: 27 ends within the third
  EXPECT_FLOAT_EQ(five[0], 1.f);
  EXPECT_FLOAT_EQ(five[2], 5.f / 11.f);
  EXPECT_FLOAT_EQ(five[24], 0.f);
}

}  // namespace
}  // namespace zenbrio
