#pragma once

#include <functional>

#include "core/database/char_data_base.h"
#include "platform/glyphs/glyph_canvas.h"

namespace zenbrio {

// The database of a character list: each character drawn alone on the canvas in 40-point
// "ＭＳ ゴシック" and its ink counted, then the list sorted by ink. `afterGlyph(j)` runs after
// glyph j is counted.
CharDataBase measureInk(CharDataBase list, GlyphCanvas& canvas,
                        const std::function<void(int)>& afterGlyph);

}  // namespace zenbrio
