#pragma once

#include <cstdint>

#include "core/conversion/colour_pairs.h"
#include "core/grid/cell_grid.h"
#include "core/text/coloured_text.h"

namespace zenbrio {

// A cell's ink and paper as numbers of a terminal's palette: 0 to 15 of the sixteen standard
// colours, 16 to 255 of the 256-colour cube and greys.
struct PalettePair {
  int ink = 0;
  int paper = 0;
  bool operator==(const PalettePair&) const = default;
};

// The colour of a palette number, 0 to 255, as xterm draws it: 0xRRGGBB.
uint32_t paletteColour(int number);

// The pair of a depth's palette (Standard16: the sixteen; Cube256: the cube and the greys)
// nearest to a cell's two colours, both chosen together: the cell as its pair shows it (ink and
// paper mixed in light by the character's ink share) against the cell as the palette's pair
// would show it, in OKLab.
PalettePair nearestPalettePair(const ColourPair& pair, ColourDepth depth);

// Every cell's pair, chosen as above in one pass along each line and down the lines, each
// cell's error in light carried on in part to the cells to its right and below, so that an
// area of a colour the palette lacks comes out near it on the whole. The same on any machine
// and any number of threads.
CellGrid<PalettePair> diffusedPalettePairs(const CellColourPairs& pairs, ColourDepth depth);

}  // namespace zenbrio
