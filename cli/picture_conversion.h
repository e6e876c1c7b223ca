#pragma once

#include <string>

#include "cli/picture_fit.h"
#include "core/conversion/convert.h"
#include "core/database/char_data_base.h"
#include "core/shape/glyph_layouts.h"
#include "platform/picture/picture_bytes.h"

namespace zenbrio::cli {

// How every picture of a run is converted.
struct ConversionSettings {
  PictureTarget target;
  int brightness = 50;
  // The database's layouts of ink when characters are chosen by shape; none: by ink alone.
  const GlyphLayouts* shapes = nullptr;
  // The threads each conversion may run on; 0: as many as the machine allows.
  int threads = 0;
  bool invert = false;   // the most ink where the picture is lightest
  bool colours = false;  // each cell's mean colour too
  // Each cell's ink and paper colours too, fitted to its character's ink in `layouts` (the
  // database's, as `shapes`).
  bool colourPairs = false;
  const GlyphLayouts* layouts = nullptr;
};

// One picture's text and, when asked, its cells' colours; or why the picture was refused.
struct PictureText {
  bool converted = false;
  Conversion conversion;
  std::string refusal;
};

// Converts one picture with a random sequence of its own, started afresh, so that its text is
// the window's first conversion of it and depends on no other picture. Every picture is
// converted while it is decoded, by ink or by shape, and never held whole; its bytes are a
// file's, or held in memory, such as those read from standard input.
PictureText convertPicture(const PictureBytes& bytes, const ConversionSettings& settings,
                           const CharDataBase& dataBase);

}  // namespace zenbrio::cli
