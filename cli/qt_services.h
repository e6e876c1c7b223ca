#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/charset/char_groups.h"
#include "core/database/char_data_base.h"
#include "core/grid/char_grid.h"
#include "core/picture/pixel_view.h"
#include "core/shape/glyph_layouts.h"
#include "platform/glyphs/glyph_layout_store.h"

namespace zenbrio::cli {

// What is done with a decoded picture, on its grid at the target.
using PictureUse = std::function<void(const PixelView& picture, const CharGrid& grid)>;

// What the command needs Qt for: decoding pictures whole, and drawing glyphs to build a
// database or lay out its characters' ink. Qt's libraries take longer to load than a small
// JPEG takes to convert, so these live in a module of their own, loaded the first time one of
// them is needed.
struct QtServices {
  // Decodes a picture as the window decodes it and hands it to `use` while it lives. The text
  // that refuses it when it cannot be decoded or does not fit the target; nothing after `use`.
  std::optional<std::string> (*usePicture)(const std::string& path, int target,
                                           const PictureUse& use);
  // Called on the main thread only: they run a Qt application while they draw.
  CharDataBase (*buildDataBase)(const GroupChecks& checks);
  MeasuredLayouts (*measureLayouts)(const CharDataBase& dataBase);
};

// The services, loaded on first use from the module beside the executable; nothing, after
// telling why on standard error, when it cannot be loaded.
const QtServices* qtServices();

}  // namespace zenbrio::cli

// The module's one entry point.
extern "C" __attribute__((visibility("default"))) const zenbrio::cli::QtServices*
zenbrioConvertQtServices();
