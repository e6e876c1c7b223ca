#pragma once

#include "core/charset/char_groups.h"
#include "core/database/char_data_base.h"
#include "platform/glyphs/glyph_layout_store.h"

namespace zenbrio::cli {

// Drawing text needs a running Qt application: each of these starts one for its drawing, on
// the offscreen platform when no display is set, and closes it after.

// Builds the database of a selection on the glyph canvas.
CharDataBase buildDataBase(const GroupChecks& checks);
CharDataBase measureDataBase(const CharDataBase& listed);

// The layouts of ink of every character of a database, drawn as their ink was measured, with
// the file of the font they were drawn in.
MeasuredLayouts measureLayouts(const CharDataBase& dataBase);

}  // namespace zenbrio::cli
