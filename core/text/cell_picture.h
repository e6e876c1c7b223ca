#pragma once

#include <cstdint>
#include <string>

#include "core/grid/cell_grid.h"

namespace zenbrio {

// A grid of 0xRRGGBB colours as a picture of one pixel per cell, in a data URL of a PNG file
// ("data:image/png;base64,..."), for a web page to lay under or into its text. The PNG is
// stored without compression, which the page needs no library for.
std::string cellPictureUrl(const CellGrid<uint32_t>& colours);

}  // namespace zenbrio
