#pragma once

#include <string>
#include <vector>

#include "cli/motion/motion_settings.h"
#include "cli/picture_conversion.h"
#include "cli/result_bytes.h"
#include "core/database/char_data_base.h"

namespace zenbrio::cli {

// The pictures of a run and where their texts go. A picture "-" is standard input.
struct Batch {
  std::vector<std::string> pictures;
  RunSettings settings;
  ResultStyle style;
  std::string outputFolder;  // empty: standard output
  int jobs = 1;
  bool progress = true;
  MotionSettings motion;
  bool toTerminal = false;  // standard output is a terminal, where moving pictures play
};

// Converts every picture, `jobs` at a time, telling each failure on standard error. Returns
// how many pictures failed.
int convertBatch(const Batch& batch);

}  // namespace zenbrio::cli
