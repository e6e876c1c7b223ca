#pragma once

#include "core/char_data_base.h"
#include "core/char_groups.h"

namespace zenbrio::cli {

// Builds the database of a selection on the glyph canvas. Drawing text needs a running Qt
// application; one is started for the build, on the offscreen platform when no display is
// set, and closed after it.
CharDataBase buildDataBase(const GroupChecks& checks);

}  // namespace zenbrio::cli
