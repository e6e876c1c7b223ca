#pragma once

#include "cli/convert_options.h"

namespace zenbrio::cli {

// How a run's texts meet their ground: chosen for light ink, or so for each picture that is
// mostly dark (a page that takes its ground from its picture).
struct OutputGround {
  bool invert = false;
  bool invertDarkPictures = false;
};

// The ground of a run whose text goes to a terminal or not: as asked; by default Auto for a
// terminal and for a page, dark paper ink on white otherwise. Auto asks a terminal on
// standard input and output for its background, and takes a dark one when it does not answer.
OutputGround outputGround(const ConvertOptions& options, bool toTerminal);

}  // namespace zenbrio::cli
