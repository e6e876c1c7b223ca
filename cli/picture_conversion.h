#pragma once

#include <string>

#include "cli/picture_fit.h"
#include "core/conversion/conversion_settings.h"
#include "core/conversion/convert.h"
#include "platform/picture/picture_bytes.h"

namespace zenbrio::cli {

// How every picture of a run is converted: as the settings ask, each at the target the
// command finds for it (its own rule: the one given, else the terminal's).
struct RunSettings {
  PictureTarget target;
  ConversionSettings conversion;  // its target is set for each picture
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
PictureText convertPicture(const PictureBytes& bytes, const RunSettings& settings);

}  // namespace zenbrio::cli
