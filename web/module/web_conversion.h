#pragma once

#include <cstdint>
#include <string>

#include "core/database/char_data_base.h"
#include "core/grid/cell_grid.h"
#include "core/grid/char_grid.h"
#include "core/picture/pixel_view.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio::web {

// The page's controls.
struct WebRequest {
  int target = 40;
  int brightness = 50;
  bool shape = false;
  bool invert = false;
  bool invertDarkPicture = false;  // the ground by the picture: dark for a mostly dark one
  bool colours = false;
};

// The text of a picture, or why it was not converted.
struct WebConversion {
  bool converted = false;
  std::string message;
  CharGrid grid;
  bool invert = false;  // chosen for light ink on a dark ground
  CellText text;
  // Each cell's mean colour as 0xRRGGBB, when colours were asked for.
  CellGrid<uint32_t> colours;
};

// Converts a picture as the command does, with a random sequence started afresh. By shape it
// needs the database's layouts.
WebConversion convertOnPage(const PixelView& picture, const WebRequest& request,
                            const CharDataBase& dataBase, const GlyphLayouts* layouts);

}  // namespace zenbrio::web
