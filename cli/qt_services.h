#pragma once

#include <optional>
#include <string>

#include "core/char_data_base.h"
#include "core/char_groups.h"
#include "core/darkness.h"

namespace zenbrio::cli {

// A picture's cell darkness at a target, or why it was refused.
struct PictureDarkness {
  std::optional<CellDarkness> dark;
  std::string refusal;
};

// What the command needs Qt for: decoding pictures other than JPEG, and drawing glyphs to build
// a database. Qt's libraries take longer to load than a small JPEG takes to convert, so these
// live in a module of their own, loaded the first time one of them is needed.
struct QtServices {
  PictureDarkness (*measurePicture)(const std::string& path, int target);
  // Called on the main thread only: it runs a Qt application while it draws.
  CharDataBase (*buildDataBase)(const GroupChecks& checks);
};

// The services, loaded on first use from the module beside the executable; nothing, after
// telling why on standard error, when it cannot be loaded.
const QtServices* qtServices();

}  // namespace zenbrio::cli

// The module's one entry point.
extern "C" __attribute__((visibility("default"))) const zenbrio::cli::QtServices*
zenbrioConvertQtServices();
