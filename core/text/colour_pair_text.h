#pragma once

#include <string>
#include <vector>

#include "core/conversion/colour_pairs.h"
#include "core/grid/cell_grid.h"
#include "core/text/coloured_text.h"

namespace zenbrio {

// A cell's two colours as a terminal of a depth shows them: 0xRRGGBB for true colour, else
// palette numbers.
struct TerminalPair {
  uint32_t ink = 0;
  uint32_t paper = 0;
  bool operator==(const TerminalPair&) const = default;
};

// The cell's pair as a terminal of the depth shows it: true colour as it is, else the
// palette's pair nearest to it (nearestPalettePair), the cell taken alone.
TerminalPair terminalPair(const ColourPair& pair, ColourDepth depth);

// Every line's characters with ANSI escapes for the ink and the paper of each cell: an escape
// wherever either, as the depth shows it, changes along the line (one of them alone when only it
// changes), and a reset at the end of each line. Of a palette, each cell's pair is chosen with
// the error of the cells before it carried on (diffusedPalettePairs), or, without `carry` (for
// the frames of a sequence, lest an area that stands still shimmer with the errors of the cells
// that move), for the cell alone. The characters are the text's own, in UTF-8, without line
// ends.
std::vector<std::string> colourPairLines(const CellText& text, const CellColourPairs& pairs,
                                         ColourDepth depth, bool carry = true);

}  // namespace zenbrio
