#pragma once

#include "core/database/database_file.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio {

// Draws every character of the database alone on a glyph canvas in the glyph font, as its ink
// was measured, and takes its layouts of ink. About a tenth of a second for 6699 characters.
GlyphLayouts measureGlyphLayouts(const CharDataBase& dataBase);

}  // namespace zenbrio
