#pragma once

#include "core/database/database_file.h"
#include "core/shape/glyph_layouts.h"
#include "platform/glyphs/glyph_layout_store.h"

namespace zenbrio {

// Draws every character of the database alone on a glyph canvas in the glyph font, as its ink
// was measured, and takes its layouts of ink. About a tenth of a second for 6699 characters.
GlyphLayouts measureGlyphLayouts(const CharDataBase& dataBase);

// The same, with the file of the font they were drawn in, for keeping them.
MeasuredLayouts measureGlyphLayoutsToKeep(const CharDataBase& dataBase);

}  // namespace zenbrio
