#include "platform/glyphs/glyph_layout_meter.h"

#include "platform/glyphs/font_substitution.h"
#include "platform/glyphs/glyph_canvas.h"

namespace zenbrio {

GlyphLayouts measureGlyphLayouts(const CharDataBase& dataBase) {
  GlyphCanvas canvas;
  canvas.setFont(MsGothic, 40);
  GlyphLayouts layouts;
  for (int j = 0; j < dataBase.CharCount; ++j) {
    const std::string& character = dataBase.CharList[static_cast<std::size_t>(j)];
    canvas.draw(QString::fromStdString(character));
    layouts.add(character, canvas.pixels());
  }
  return layouts;
}

}  // namespace zenbrio
