#pragma once

#include <cstdint>
#include <string>

#include "core/conversion/conversion_settings.h"
#include "core/conversion/convert.h"
#include "core/grid/char_grid.h"
#include "core/picture/pixel_view.h"

namespace zenbrio::web {

// The text of a picture, or why it was not converted.
struct WebConversion {
  bool converted = false;
  std::string message{};
  CharGrid grid;
  bool invert = false;    // chosen for light ink on a dark ground
  Conversion conversion;  // its colours only when asked
};

// Converts a picture as the command does, with a random sequence started afresh, as the
// page's controls set (the module has one thread). By shape it needs the database's layouts.
WebConversion convertOnPage(const PixelView& picture, const ConversionSettings& settings);

}  // namespace zenbrio::web
