/*
 * Draws the characters of the full list one after another on a single canvas and packs each
 * drawing into one string, a bit per pixel. The bitmaps follow the list's order with no header or
 * separator, so a glyph is found by its position alone.
 */
#include "platform/glyphs/glyph_bitmap_drawing.h"

#include <QString>

#include "core/charset/char_groups.h"
#include "core/database/database_builder.h"
#include "core/database/glyph_bitmaps.h"
#include "platform/glyphs/font_substitution.h"
#include "platform/glyphs/glyph_canvas.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio {

namespace {

void appendBitmap(std::string& bytes, const PixelView& glyph) {
  for (int y = 0; y < GlyphSide; ++y) {
    // Zeroed for each row, so bits past the last pixel stay 0. The leftmost pixel takes the
    // highest bit: x = 10 sets 0x80 >> 2 = 0x20 in row[1].
    unsigned char row[GlyphBitmapRowBytes] = {};
    for (int x = 0; x < GlyphSide; ++x)
      if (redOf(glyph.at(x, y)) == 0) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    bytes.append(reinterpret_cast<const char*>(row), sizeof row);
  }
}

}  // namespace

std::string drawGlyphBitmaps() {
  GroupChecks every{};
  every.fill(1);
  const CharDataBase list = formCharList(every, codePage932());
  GlyphCanvas canvas;
  canvas.setFont(MsGothic, 40);
  std::string bytes;
  for (const std::string& character : list.CharList) {
    canvas.draw(QString::fromStdString(character));
    appendBitmap(bytes, canvas.pixels());
  }
  return bytes;
}

}  // namespace zenbrio
