// The web page builds databases and layouts from the drawn glyph bitmaps: the same bytes and
// the same shares as drawing each glyph on the canvas.
#include "platform/glyphs/glyph_bitmap_drawing.h"

#include <gtest/gtest.h>

#include "core/database/database_file.h"
#include "core/database/glyph_bitmaps.h"
#include "platform/glyphs/font_substitution.h"
#include "platform/glyphs/glyph_ink.h"
#include "platform/glyphs/glyph_layout_meter.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio {
namespace {

// All seven checks set give the full list of 6699 characters, in the order in which glyphs_ pairs
// them with the drawn bitmaps.
std::vector<std::string> everyCharacter() {
  GroupChecks every{};
  every.fill(1);
  return formCharList(every, codePage932()).CharList;
}

// Draws the whole set of bitmaps anew for each test, since every test gets its own fixture object.
class GlyphBitmapsTest : public testing::Test {
 protected:
  void SetUp() override { installFontSubstitutions(); }
  // Must stay declared before glyphs_, which is constructed from it; members are initialised in
  // the order of their declaration.
  std::string bytes_ = drawGlyphBitmaps();
  GlyphBitmaps glyphs_{bytes_, everyCharacter()};
};

// Compares the finished file bytes rather than the measured values, so the two ways must agree in
// everything the file records.
TEST_F(GlyphBitmapsTest, BuildTheDataBaseFileThatDrawingBuilds) {
  ASSERT_TRUE(glyphs_.complete());
  // From no extra group, which leaves the 2965 kanji, to all seven; the smaller lists show that
  // glyphs are found by character, not by their place in the full list.
  const GroupChecks selections[] = {
      {}, {1, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1}};
  for (const GroupChecks& checks : selections) {
    GlyphCanvas canvas;
    const CharDataBase drawn = measureInk(formCharList(checks, codePage932()), canvas, [](int) {});
    const auto fromBitmaps = dataBaseFromGlyphs(formCharList(checks, codePage932()), glyphs_);
    ASSERT_TRUE(fromBitmaps);
    EXPECT_EQ(charDataBaseBytes(*fromBitmaps, codePage932()),
              charDataBaseBytes(drawn, codePage932()));
  }
}

// Both sides start from the same database, so a difference can only come from how the layouts are
// measured.
TEST_F(GlyphBitmapsTest, GiveTheLayoutsThatDrawingGives) {
  GlyphCanvas canvas;
  const CharDataBase dataBase =
      measureInk(formCharList({0, 0, 1, 0, 0, 0, 1}, codePage932()), canvas, [](int) {});
  const GlyphLayouts drawn = measureGlyphLayouts(dataBase);
  const std::optional<GlyphLayouts> fromBitmaps = layoutsFromGlyphs(dataBase, glyphs_);
  ASSERT_TRUE(fromBitmaps);
  ASSERT_EQ(fromBitmaps->characters(), drawn.characters());
  for (int side = 1; side <= MaxLayoutSide; ++side) {
    // The shares of one side lie in one run, side * side for each character, so a single
    // comparison from the first character covers them all. For side 2 that is four shares a
    // character.
    const std::size_t shares = static_cast<std::size_t>(side * side * drawn.count());
    EXPECT_TRUE(std::equal(drawn.of(side, 0), drawn.of(side, 0) + shares, fromBitmaps->of(side, 0)))
        << side;
  }
}

TEST_F(GlyphBitmapsTest, RefuseBitmapsCutShortAndCharactersOfNoGroup) {
  // A single missing byte makes the whole set unusable: even 亜, the first character of the list,
  // gets no glyph.
  GlyphBitmaps cut(std::string_view(bytes_).substr(0, bytes_.size() - 1), everyCharacter());
  EXPECT_FALSE(cut.complete());
  EXPECT_FALSE(cut.glyphOf("亜"));
  EXPECT_FALSE(glyphs_.glyphOf("€"));
  CharDataBase list = formCharList({}, codePage932());
  // One character without a glyph refuses the whole database instead of leaving a gap in it.
  list.CharList[5] = "€";
  EXPECT_FALSE(dataBaseFromGlyphs(list, glyphs_));
}

}  // namespace
}  // namespace zenbrio
