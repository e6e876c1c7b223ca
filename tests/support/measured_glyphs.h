#pragma once

// The level-1 kanji measured on the glyph canvas as "文字種類決定" measures them, with their
// layouts for the shape fit: real ink and real glyphs for tests that need them.
#include "core/charset/char_groups.h"
#include "core/database/database_builder.h"
#include "core/shape/glyph_layouts.h"
#include "platform/glyphs/font_substitution.h"
#include "platform/glyphs/glyph_canvas.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio::test {

struct MeasuredGlyphs {
  CharDataBase dataBase;
  GlyphLayouts layouts;
};

inline const MeasuredGlyphs& measuredGlyphs() {
  static const MeasuredGlyphs glyphs = [] {
    CharDataBase dataBase = formCharList(GroupChecks{}, codePage932());
    GlyphCanvas canvas;
    canvas.setFont(MsGothic, 40);
    resetInkRange(dataBase);
    for (int j = 0; j < dataBase.CharCount; ++j) {
      canvas.draw(QString::fromStdString(dataBase.CharList[static_cast<std::size_t>(j)]));
      recordInk(dataBase, j, countInk(canvas.pixels()));
    }
    MeasuredGlyphs measured{sortByInk(std::move(dataBase)), {}};
    for (const std::string& character : measured.dataBase.CharList) {
      canvas.draw(QString::fromStdString(character));
      measured.layouts.add(character, canvas.pixels());
    }
    return measured;
  }();
  return glyphs;
}

}  // namespace zenbrio::test
