#pragma once

#include <cstdint>
#include <string>

#include "core/conversion/colour_pairs.h"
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
  bool colours = false;
};

// The text of a picture, or why it was not converted.
struct WebConversion {
  bool converted = false;
  std::string message;
  CharGrid grid;
  bool invert = false;
  CellText text;
  // Each cell's mean colour as 0xRRGGBB, when colours were asked for.
  CellGrid<uint32_t> colours;
  // Each cell's ink and paper, when colours were asked for and the layouts are at hand.
  CellColourPairs pairs;
};

// Converts a picture as the command does, with a random sequence started afresh. By shape it
// needs the database's layouts, and with colours it takes them for the cells' two colours.
WebConversion convertOnPage(const PixelView& picture, const WebRequest& request,
                            const CharDataBase& dataBase, const GlyphLayouts* layouts);

}  // namespace zenbrio::web
