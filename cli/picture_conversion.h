#pragma once

#include <string>

#include "cli/convert_options.h"
#include "core/char_data_base.h"

namespace zenbrio::cli {

// How every picture of a run is converted.
struct ConversionSettings {
  int width = 40;
  int brightness = 50;
  Encoding encoding = Encoding::CodePage932;
  Fit fit = Fit::Classic;
};

// One picture's text in the chosen encoding, or why the picture was refused.
struct PictureText {
  bool converted = false;
  std::string bytes;
  std::string refusal;
};

// Converts one picture with a random sequence of its own, started afresh, so that its text is
// the window's first conversion of it and depends on no other picture.
PictureText convertPicture(const std::string& path, const ConversionSettings& settings,
                           const CharDataBase& dataBase);

}  // namespace zenbrio::cli
