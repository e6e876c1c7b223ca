/*
 * Counts the ink of each listed character on the caller's canvas, whose font it changes, and
 * returns the list sorted by ink.
 */
#include "platform/glyphs/glyph_ink.h"

#include "core/database/database_builder.h"
#include "platform/glyphs/font_substitution.h"

namespace zenbrio {

CharDataBase measureInk(CharDataBase list, GlyphCanvas& canvas,
                        const std::function<void(int)>& afterGlyph) {
  canvas.setFont(MsGothic, 40);
  resetInkRange(list);
  for (int j = 0; j < list.CharCount; ++j) {
    canvas.draw(QString::fromStdString(list.CharList[static_cast<std::size_t>(j)]));
    recordInk(list, j, countInk(canvas.pixels()));
    afterGlyph(j);
  }
  // Sorted only now, as index j ties a character to its count during the loop.
  return sortByInk(std::move(list));
}

}  // namespace zenbrio
