#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

#include "core/picture/picture_refusal.h"
#include "core/picture/pixel_view.h"
#include "platform/picture/picture_bytes.h"

namespace zenbrio {

struct PictureFile {
  QImage picture;  // Format_RGB32; null when refused
  PictureRefusal refusal = PictureRefusal::None;
};

// Decodes a whole picture (BMP, JPEG, GIF or PNG, told by its first bytes, each by its own
// decoder) into 32-bit colour values: the first frame of an animation, paletted and grey
// pictures as colours, transparent parts on white. Refused when it is of none of those kinds,
// when the path names no ordinary file, the data is cut off or cannot be decoded, or the
// picture is too large. A file is read in pieces, never whole.
PictureFile readPicture(const PictureBytes& bytes);
PictureFile readPictureFile(const QString& path);

// The picture of a file, or a null image when it is refused.
QImage decodePicture(const QString& path);

// A view of a decoded picture's pixels for the core; the picture must stay alive and unchanged
// while the view is read. Pictures of another format give an empty view.
PixelView pixelViewOf(const QImage& picture);

}  // namespace zenbrio
