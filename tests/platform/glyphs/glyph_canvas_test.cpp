/*
 * Draws single characters on a GlyphCanvas and checks the pixels read back from it. Each test
 * takes a fresh canvas from measuringCanvas, so font and size are the same throughout, then calls
 * draw and afterwards pixels to see the result. The checks rest on the amount of ink, as countInk
 * gives it, or on where the dark pixels lie.
 */
#include "platform/glyphs/glyph_canvas.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <set>

#include "core/charset/char_groups.h"
#include "core/database/database_builder.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio {
namespace {

GlyphCanvas measuringCanvas() {
  GlyphCanvas canvas;
  canvas.setFont(QStringLiteral("ＭＳ ゴシック"), 40);
  return canvas;
}

TEST(GlyphCanvas, DrawsInTheFixedPitchGothicWithoutSmoothing) {
  GlyphCanvas canvas = measuringCanvas();
  EXPECT_EQ(QFontInfo(canvas.font()).family(), QStringLiteral("IPAGothic"));
  canvas.draw(QStringLiteral("亜"));
  const PixelView view = canvas.pixels();
  ASSERT_EQ(view.width, 55);
  ASSERT_EQ(view.height, 55);
  int black = 0;
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      // The mask drops the top byte, so only the colour is compared. A smoothed edge would show up
      // here as a grey such as 0x808080.
      const uint32_t rgb = view.at(x, y) & 0xFFFFFF;
      ASSERT_TRUE(rgb == 0 || rgb == 0xFFFFFF) << x << "," << y << " " << std::hex << rgb;
      black += rgb == 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(countInk(view), black);
  EXPECT_GT(black, 0);
}

TEST(GlyphCanvas, EachDrawingStartsFromWhite) {
  GlyphCanvas canvas = measuringCanvas();
  // The block goes first, so that ink left over from it would be counted under the blank
  // character.
  canvas.draw(QStringLiteral("■"));
  EXPECT_GT(countInk(canvas.pixels()), 1000);
  canvas.draw(QStringLiteral("　"));
  EXPECT_EQ(countInk(canvas.pixels()), 0);
}

TEST(GlyphCanvas, TheTextCellStartsAtTheTopLeftCorner) {
  // IPAGothic's full-width block keeps 7 pixels of its 53-pixel cell free on the left and the
  // top; a text cell placed anywhere but at (0, 0) moves its ink off that corner.
  GlyphCanvas canvas = measuringCanvas();
  canvas.draw(QStringLiteral("■"));
  const PixelView view = canvas.pixels();
  // Both start one past the last pixel, so a canvas without ink leaves them there and fails the
  // checks.
  int left = view.width, top = view.height;
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      if (redOf(view.at(x, y)) != 0) continue;
      left = std::min(left, x);
      top = std::min(top, y);
    }
  }
  EXPECT_EQ(left, 7);
  EXPECT_EQ(top, 7);
}

TEST(GlyphCanvas, EveryCharacterOfAllGroupsLeavesInkThatFitsTheCanvas) {
  GlyphCanvas canvas = measuringCanvas();
  std::set<int> distinct;
  for (uint16_t code : selectionCodes({1, 1, 1, 1, 1, 1, 1})) {
    canvas.draw(QString::fromStdString(*codePage932().decodeDoubleByte(code)));
    const int ink = countInk(canvas.pixels());
    ASSERT_GT(ink, 0) << std::hex << code;
    // 3025 is 55 x 55, the whole canvas: a count that reached it would mean a glyph with no white
    // left.
    ASSERT_LT(ink, 3025) << std::hex << code;
    distinct.insert(ink);
  }
  // Enough distinct levels for the conversion to tell light from dark.
  EXPECT_GT(distinct.size(), 500u);
}

}  // namespace
}  // namespace zenbrio
