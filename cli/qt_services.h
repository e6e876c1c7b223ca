#pragma once

#include <string>

#include "cli/picture_fit.h"
#include "core/charset/char_groups.h"
#include "core/database/char_data_base.h"
#include "core/shape/glyph_layouts.h"
#include "platform/glyphs/glyph_layout_store.h"

namespace zenbrio::cli {

// What the command needs Qt for: drawing glyphs to build a database or lay out its characters'
// ink. Qt's libraries take longer to load than a small JPEG takes to convert, so these live in
// a module of their own, loaded the first time one of them is needed.
struct QtServices {
  // Called once, first: Qt's messages in the module go out through the command's own lines
  // (only its errors; its notes on its own set-up are no business of the command's user).
  void (*routeMessages)(void (*tellLine)(const std::string& text));
  // Called on the main thread only: they run a Qt application while they draw.
  CharDataBase (*buildDataBase)(const GroupChecks& checks);
  MeasuredLayouts (*measureLayouts)(const CharDataBase& dataBase);
  // The ink of the characters of a list, as a database.
  CharDataBase (*measureDataBase)(const CharDataBase& listed);
};

// The services, loaded on first use from the module beside the executable; nothing, after
// telling why on standard error, when it cannot be loaded.
const QtServices* qtServices();

}  // namespace zenbrio::cli

// The module's one entry point.
extern "C" __attribute__((visibility("default"))) const zenbrio::cli::QtServices*
zenbrioConvertQtServices();
