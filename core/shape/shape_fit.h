#pragma once

namespace zenbrio {

// How the shape of a cell is weighed against its tone. The defaults are what the quality
// benchmark settled on.
struct ShapeFit {
  // Half the width of the ink band open to a cell, as a share of the database's ink range.
  double band = 0.17;
  // How strongly a block's departure from the mean of the cells around it is asked for.
  double contrast = 3;
  // How far "around" reaches: the Gaussian of that mean, in cells.
  double reach = 2;
  // Weight of the character's whole ink against the cell's level, beside the blocks.
  double tone = 1.5;
  // The blur under which blocks are compared, in cells.
  double blur = 0.25;
  // Weight of the differences between neighbouring blocks, beside the blocks themselves.
  double structure = 14;
  // Times every cell is chosen again against the ink its neighbours' characters spread into it.
  int sweeps = 1;
  // The darkest share of the darkness range, which all asks for the darkest ink: no character
  // comes near black, so the picture's dark end is given the most the set can reach, and the
  // text's tone comes nearer the picture's.
  double darkest = 0.32;
  // Weight of a character's own unevenness as a reader sees it (glyph_texture.h), beside the
  // blocks: the white between characters and their strokes make a pattern the picture does not
  // have, and an even character reads as the picture's grey.
  double texture = 50;
  // The blur and the window under which that unevenness is measured, in cells.
  double textureBlur = 0.25;
  double textureWindow = 0.44;
  // That weight goes with each cell's lightness (its share of the ink range left white) to this
  // power: where the text cannot come as dark as the picture, its tone is what the reader misses.
  double textureLight = 0.5;
  // The reader's choice, last: each cell chosen again among its this many nearest characters
  // and the characters its neighbours hold, by the likeness (SSIM) of the text's blurred render
  // to the picture's blur, around the cell, on the ground the text is read on; again while it
  // gains, at most `readerSweeps` times. The neighbours' characters do most of the good: with
  // them, 16 nearest characters gained no more than 2 on the tuning photographs. A third sweep
  // gained only on a sky of small lights (0.61 to 0.67 at a quarter cell), and took a
  // 0.8-megapixel picture at 40 characters from 3.2 to 3.4 times the standard fit.
  int readerCandidates = 2;
  int readerSweeps = 2;
  // Beside that likeness, the likeness under a wider blur (in cells), with this weight for the
  // same area: the quarter-cell likeness alone took strokes that read well close up and lost
  // the picture's tone from further off.
  double readerWideBlur = 0.5;
  double readerWideWeight = 0.5;
  // The reader's renders in at most these many blocks a cell side (0: the cells' own). In 6,
  // SSIM's window of 3 blocks is half a cell, near the reader's 7 pixels of 16, and a candidate
  // costs a quarter of what it does in 11, for the same likeness on the tuning photographs; in 8
  // the window of 5 blocks is too wide, and the likeness fell. What the wider blur leaves needs
  // fewer still.
  int readerRenderSide = 6;
  int readerWideSide = 4;
  // That reach where cells are laid out in at least this many blocks a side; where they are
  // coarser, and so many more, the reach below (never beyond the one above), reading only the
  // windows whose centres lie within `coarseReaderNear` blocks of the cell. At 80 and 120
  // characters on the tuning photographs one such sweep gained 0.011 at a quarter cell and
  // 0.012 at half a cell on screens (on paper it lost 0.006 at half a cell); reading more of
  // the windows gained nothing more on screens, a second sweep 0.004 and 0.003, a second own
  // candidate nothing, and each took the time that the standard fit's pace leaves no room for.
  int readerSide = 8;
  int coarseReaderCandidates = 1;
  int coarseReaderSweeps = 1;
  int coarseReaderNear = 1;
  // A cell whose mean lies within this share of the whole range from the ground's own
  // lightness (black on a dark ground, white on paper) is left empty, an ideographic space: no
  // character is as empty as the ground.
  double blank = 0.03;
};

// The tuning for text read on light paper, or, `dark`, for light ink on a dark ground, as the
// quality benchmark settled on it.
ShapeFit shapeFitFor(bool dark);

}  // namespace zenbrio
