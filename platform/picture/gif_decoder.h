#pragma once

#include "platform/picture/band_decoder.h"

namespace zenbrio {

// The first frame of a GIF through giflib, line by line, on its logical screen, with Qt's
// colours for what the frame leaves uncovered and for indexes outside the colour table. A
// file whose first frame's data is cut off or broken is refused; the library prints nothing.
// An interlaced frame is held as colour indexes, one byte a pixel, since its passes each cover
// the whole frame.
OpenedPicture openGif(const PictureBytes& bytes);

}  // namespace zenbrio
