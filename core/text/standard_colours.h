#pragma once

#include <cstdint>

#include "core/conversion/colour_pairs.h"
#include "core/grid/cell_grid.h"

namespace zenbrio {

// A cell's ink and paper among the sixteen standard colours, by their numbers 0 to 15.
struct StandardPair {
  int ink = 0;
  int paper = 0;
  bool operator==(const StandardPair&) const = default;
};

// The sixteen colours as xterm draws them, 0xRRGGBB, by number.
uint32_t standardColour(int number);

// The pair nearest to a cell's two colours, both chosen together: the cell as its pair shows
// it (ink and paper mixed in light by the character's ink share) against the cell as the
// standard pair would show it, in OKLab.
StandardPair nearestStandardPair(const ColourPair& pair);

// Every cell's pair, chosen as above in one pass along each line and down the lines, each
// cell's error in light carried on in part to the cells to its right and below, so that an
// area of a colour the sixteen lack comes out near it on the whole. The same on any machine
// and any number of threads.
CellGrid<StandardPair> diffusedStandardPairs(const CellColourPairs& pairs);

}  // namespace zenbrio
