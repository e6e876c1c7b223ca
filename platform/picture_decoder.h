#pragma once

#include <QImage>
#include <QString>

#include "core/pixel_view.h"

namespace zenbrio {

// Decodes a picture file with Qt's decoders into 32-bit colour values (Format_RGB32): the
// first frame of an animation, paletted and grey pictures as colours, transparent parts on
// white. A null image when the file cannot be decoded.
QImage decodePicture(const QString& path);

// A view of a decoded picture's pixels for the core; the picture must stay alive and unchanged
// while the view is read. Pictures of another format give an empty view.
PixelView pixelViewOf(const QImage& picture);

}  // namespace zenbrio
