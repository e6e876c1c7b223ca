#pragma once

#include "platform/picture/band_decoder.h"

namespace zenbrio {

// A BMP through the program's own row reader, once its structure was walked and found whole.
OpenedPicture openBmp(const PictureBytes& bytes);

}  // namespace zenbrio
