#pragma once

#include "platform/picture/band_decoder.h"

namespace zenbrio {

// The first frame of a GIF through giflib, line by line, on its logical screen, with Qt's
// colours for what the frame leaves uncovered and for indexes outside the colour table. A
// file whose first frame's data is cut off or broken is refused; the library prints nothing.
// Each pass of an interlaced frame covers the whole frame, so rows are painted straight into
// the caller's memory by reading the file again, when they are asked for whole or in bands at
// least as large as the window; smaller bands come from a window of lines kept between readings.
OpenedPicture openGif(const PictureBytes& bytes, std::size_t windowBytes);

}  // namespace zenbrio
