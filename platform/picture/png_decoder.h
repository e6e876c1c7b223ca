#pragma once

#include "platform/picture/band_decoder.h"

namespace zenbrio {

// A PNG through libpng, row by row. A file that ends early, breaks off before its end chunk
// or fails a checksum is refused; the library's own messages are never printed. An interlaced
// file is decoded whole at its first row: its passes each cover the whole picture.
OpenedPicture openPng(const PictureBytes& bytes);

}  // namespace zenbrio
