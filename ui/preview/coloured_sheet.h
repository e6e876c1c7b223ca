#pragma once

#include <QImage>
#include <QSize>

#include "core/conversion/colour_pairs.h"
#include "core/grid/cell_grid.h"

namespace zenbrio {

// The sheet of sheetImageFitting, its cells in colour: each cell's paper filled and its glyph
// in its ink, as the web page and the command's HTML show them. `pairs` has the text's size.
QImage colouredSheetFitting(const CellText& text, const CellColourPairs& pairs, bool landscape,
                            QSize box, bool lightOnDark);

}  // namespace zenbrio
