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

// The palette's pair nearest to a cell's two colours, both chosen together in OKLab: the error
// of a pair is that of the cell it draws, each colour weighed by the share of the cell it
// covers, so that a colour that covers little may give way for the one that covers much.
TerminalPair terminalPair(const ColourPair& pair, ColourDepth depth);

// Every line's characters with ANSI escapes for the ink and the paper of each cell: an escape
// wherever either, as the depth shows it, changes along the line (one of them alone when only it
// changes), and a reset at the end of each line. The characters are the text's own, in UTF-8,
// without line ends.
std::vector<std::string> colourPairLines(const CellText& text, const CellColourPairs& pairs,
                                         ColourDepth depth);

}  // namespace zenbrio
