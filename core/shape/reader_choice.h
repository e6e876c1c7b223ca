#pragma once

#include <vector>

#include "core/shape/first_choice.h"
#include "core/shape/glyph_layouts.h"
#include "core/shape/reader_render.h"

namespace zenbrio {

// How the text is seen: blurred by `blur` cells, on a light ground with dark ink or, `lightInk`,
// on a dark ground with light ink.
struct ReaderSight {
  double blur = 0.25;
  // The render in this many blocks a cell side, where the picture has more (0: the picture's):
  // a blur leaves less detail than fine blocks hold, and coarser ones cost less.
  int side = 0;
  // A second blur, wider, whose likeness counts this much beside the first's: a text read
  // closely can still look wrong from further off, where tone counts more than strokes.
  double wideBlur = 0.5;
  double wideWeight = 0;
  // The same for the wider blur's render.
  int wideSide = 4;
  bool lightInk = false;
  // The windows read: those whose centres lie within this many blocks of the cell, or, -1, all
  // that a change of the cell reaches. The ones further off change little with the cell's
  // character, and reading fewer makes each choice cheaper where cells are many.
  int near = -1;
};

// Chooses each cell's character again, starting from `chosen`, among its first `own` candidates
// and the characters its eight neighbours hold at the time: the one that makes the text's render,
// blurred, most like the picture's blur around the cell, by the mean structural similarity
// (SSIM) of the windows that the change reaches, under the blur and the wider one together. Again
// while any cell changes, at most `sweeps` times, in an order fixed by the grid alone, so that the
// text is the same on any number of threads up to `threads`. A cell holding -1 is empty: it shows
// the bare ground and keeps it.
std::vector<int> chooseForReader(const BlockPicture& picture, const GlyphLayouts& layouts,
                                 const CellCandidates& candidates, std::vector<int> chosen,
                                 ReaderSight sight, int own, int sweeps, int threads);

}  // namespace zenbrio
