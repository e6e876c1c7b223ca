#pragma once

#include <string>

namespace zenbrio {

// The glyph of every character of every group, drawn on the glyph canvas in the glyph font as
// the database build draws it, as one-bit bitmaps laid out as GlyphBitmaps reads them.
std::string drawGlyphBitmaps();

}  // namespace zenbrio
