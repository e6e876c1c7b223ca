#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/grid/cell_grid.h"

namespace zenbrio {

// Colours per cell as 0xRRGGBB, the grid of the text they colour.
using CellColours = CellGrid<uint32_t>;

// How many colours a terminal is asked for.
enum class ColourDepth { TrueColour, Cube256, Standard16 };

// The select-graphic-rendition escape that draws the following text in a colour, at a depth.
std::string colourEscape(uint32_t colour, ColourDepth depth);

// Every line's characters with ANSI colour escapes: one escape wherever the colour, as the
// depth shows it, changes along the line, and a reset at the end of each line, so that a line
// cut off or printed alone leaves the terminal's colour as it was. The characters are the text's
// own, in UTF-8, without line ends.
std::vector<std::string> colouredLines(const CellText& text, const CellColours& colours,
                                       ColourDepth depth);

}  // namespace zenbrio
