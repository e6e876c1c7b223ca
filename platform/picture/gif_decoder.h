#pragma once

#include "platform/picture/band_decoder.h"

namespace zenbrio {

// The first frame of a GIF through giflib, line by line, on its logical screen, with Qt's
// colours for what the frame leaves uncovered and for indexes outside the colour table. A
// file whose first frame's data is cut off or broken is refused; the library prints nothing.
// Each pass of an interlaced frame covers the whole frame: asked for whole, its lines are
// painted where they belong as they come; in bands, the file is read again for each group of
// lines that fits a bounded window.
OpenedPicture openGif(const PictureBytes& bytes);

}  // namespace zenbrio
