#pragma once

#include "core/conversion/darkness.h"
#include "core/grid/char_grid.h"

namespace zenbrio {

// Whether a picture is mostly dark, so that a page that takes its ground from the picture is
// dark: the mean grey of its used area, (r + g + b) / 3 from 0 to 255, is below 128.
bool mostlyDark(const CellDarkness& dark, const CharGrid& grid);

}  // namespace zenbrio
