#pragma once

#include <QString>

#include "core/grid/cell_grid.h"

namespace zenbrio {

// What a preview shows: the text of one conversion and the path of its result file, beside
// which the page's own files are offered.
struct PreviewContent {
  CellText text;
  QString resultPath;
};

}  // namespace zenbrio
