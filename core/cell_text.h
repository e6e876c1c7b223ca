#pragma once

#include <string>

#include "core/cell_grid.h"

namespace zenbrio {

// The converted text: one UTF-8 character per cell.
using CellText = CellGrid<std::string>;

}  // namespace zenbrio
