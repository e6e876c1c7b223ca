#pragma once

#include "core/conversion/frame_memory.h"
#include "core/grid/cell_grid.h"
#include "core/shape/cell_blocks.h"
#include "core/shape/glyph_layouts.h"
#include "core/shape/ink_order.h"
#include "core/shape/shape_fit.h"

namespace zenbrio {

// Chooses every cell's character by shape: among the characters whose ink lies in a band
// around the cell's level (the level that the ink mapping gives its darkness), the one whose
// blocks of ink, blurred, best follow the cell's blurred blocks of darkness. A cell is laid out
// in k x k blocks, k growing up to MaxLayoutSide as the grid has fewer cells but never beyond the
// cell's side in pixels; a 1-pixel cell goes by its tone alone. Each cell first finds its best
// few characters on its own; then each is chosen again among them, with the ink its neighbours'
// characters spread into it under the blur. No random draw: the same picture always gives the
// same text, on any number of threads up to `threads`. `layouts` were measured from the
// characters of the scale's database. For a frame of a sequence, `frames` holds the last
// frame's positions: a cell keeps its character while that one costs, in the cell alone, at most
// the margin more than the one chosen; it then holds this frame's.
CellText mapCellsByShape(CellBlockSums cells, const InkScale& scale, const GlyphLayouts& layouts,
                         const ShapeFit& fit, int threads, FrameMemory* frames = nullptr);

}  // namespace zenbrio
