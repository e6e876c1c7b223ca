#pragma once

#include "platform/picture/band_decoder.h"

namespace zenbrio {

// A PNG through libpng, row by row. A file that ends early, breaks off before its end chunk
// or fails a checksum is refused; the library's own messages are never printed. Each pass of
// an interlaced file covers the whole picture, so rows are read straight into the caller's
// memory by reading the file again, when they are asked for whole or in bands at least as
// large as the window; smaller bands come from a window of rows kept between readings.
OpenedPicture openPng(const PictureBytes& bytes, std::size_t windowBytes);

}  // namespace zenbrio
