#pragma once

// A database of the ticked groups measured on the glyph canvas as "文字種類決定" measures it,
// for the benchmarks that need real ink and real glyphs.
#include "core/charset/char_groups.h"
#include "core/database/database_builder.h"
#include "platform/glyphs/font_substitution.h"
#include "platform/glyphs/glyph_canvas.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio::bench {

inline CharDataBase measuredDatabase(const GroupChecks& checks) {
  CharDataBase dataBase = formCharList(checks, codePage932());
  GlyphCanvas canvas;
  canvas.setFont(MsGothic, 40);
  resetInkRange(dataBase);
  for (int j = 0; j < dataBase.CharCount; ++j) {
    canvas.draw(QString::fromStdString(dataBase.CharList[static_cast<std::size_t>(j)]));
    recordInk(dataBase, j, countInk(canvas.pixels()));
  }
  return sortByInk(std::move(dataBase));
}

}  // namespace zenbrio::bench
