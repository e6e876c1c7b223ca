#pragma once

#include <QImage>

#include "core/pixel_view.h"

namespace zenbrio {

// The picture itself when its pixels are 32-bit 0xAARRGGBB values, else a copy in that format.
QImage withReadablePixels(const QImage& image);

// The pixels of a picture as the core reads them, pointing into the picture, which must outlive
// the view. A picture whose pixels are not 32-bit values (see withReadablePixels) gives an
// empty view.
PixelView pixelViewOf(const QImage& image);

}  // namespace zenbrio
