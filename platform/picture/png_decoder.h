#pragma once

#include "platform/picture/band_decoder.h"

namespace zenbrio {

// A PNG through libpng, row by row. A file that ends early, breaks off before its end chunk
// or fails a checksum is refused; the library's own messages are never printed. Each pass of
// an interlaced file covers the whole picture: asked for whole, it is decoded in the caller's
// memory; in bands, the file is read again for each group of rows that fits a bounded window.
OpenedPicture openPng(const PictureBytes& bytes);

}  // namespace zenbrio
