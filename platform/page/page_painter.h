#pragma once

#include "core/conversion/colour_pairs.h"
#include "core/grid/cell_grid.h"

class QPainter;

namespace zenbrio {

// A page to lay the converted text out on: its inner size in twips, and the size of one of the
// painter's device pixels in twips (15 on the screen, 1440 / dpi on paper and in files).
struct PageFrame {
  double widthTwips = 0;
  double heightTwips = 0;
  double twipsPerPixel = 15;
};

// Draws every cell of `text` at its place in the layout of a page with a margin of 1000 twips
// x f, in "ＭＳ　ゴシック" at the pitch, with the painter's pen and without filling behind the
// glyphs. The font is sized in points, which the device turns into pixels at its own
// resolution, so `twipsPerPixel` must be the device's own: then a character's em is one cell.
// With `colours` (of the text's size), each cell's paper is filled and its glyph drawn in its
// ink instead, as the web page and the command's HTML show them.
void paintPage(QPainter& painter, const CellText& text, const PageFrame& frame, double f = 1.0,
               const CellColourPairs* colours = nullptr);

}  // namespace zenbrio
