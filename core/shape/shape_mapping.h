#pragma once

#include "core/conversion/mapping.h"
#include "core/database/char_data_base.h"
#include "core/grid/cell_grid.h"
#include "core/grid/char_grid.h"
#include "core/picture/pixel_view.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio {

// How the shape of a cell is weighed against its tone. The defaults are what the quality
// benchmark settled on.
struct ShapeFit {
  // Half the width of the ink band open to a cell, as a share of the database's ink range.
  double band = 0.15;
  // How strongly a block's departure from the mean of the cells around it is asked for.
  double contrast = 3;
  // How far "around" reaches: the Gaussian of that mean, in cells.
  double reach = 2;
  // Weight of the character's whole ink against the cell's level, beside the blocks.
  double tone = 1.0;
  // The blur under which blocks are compared, in cells.
  double blur = 0.25;
  // Weight of the differences between neighbouring blocks, beside the blocks themselves.
  double structure = 14;
  // Times every cell is chosen again against the ink its neighbours' characters spread into it.
  int sweeps = 1;
};

// Chooses every cell's character by shape: among the characters whose ink lies in a band
// around the cell's level (the level that the ink mapping gives its darkness), the one whose
// blocks of ink, blurred, best follow the cell's blurred blocks of darkness. A cell is laid out
// in k x k blocks, k growing up to MaxLayoutSide as the grid has fewer cells but never beyond the
// cell's side in pixels; a 1-pixel cell goes by its tone alone. Each cell first finds its best
// few characters on its own; then each is chosen again among them, with the ink its neighbours'
// characters spread into it under the blur. No random draw: the same picture always gives the
// same text. `layouts` were measured from `dataBase`'s characters.
CellText mapCellsByShape(const PixelView& picture, const CharGrid& grid, DarknessRange range,
                         const CharDataBase& dataBase, const GlyphLayouts& layouts,
                         const ShapeFit& fit = {});

}  // namespace zenbrio
