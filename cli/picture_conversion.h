#pragma once

#include <string>

#include "cli/picture_fit.h"
#include "core/database/char_data_base.h"
#include "core/grid/cell_grid.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio::cli {

// How every picture of a run is converted.
struct ConversionSettings {
  PictureTarget target;
  int brightness = 50;
  // The database's layouts of ink when characters are chosen by shape; none: by ink alone.
  const GlyphLayouts* shapes = nullptr;
};

// One picture's text, or why the picture was refused.
struct PictureText {
  bool converted = false;
  CellText text;
  std::string refusal;
};

// Converts one picture with a random sequence of its own, started afresh, so that its text is
// the window's first conversion of it and depends on no other picture. By shape, the picture
// is decoded whole, as the window holds it; by ink, a JPEG is measured while it is decoded.
PictureText convertPicture(const std::string& path, const ConversionSettings& settings,
                           const CharDataBase& dataBase);

}  // namespace zenbrio::cli
