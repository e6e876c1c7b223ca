/*
 * Decodes a picture in one request into a QImage allocated at full size, and wraps such an image
 * for the core. Opening comes first, as the decoder gives the size to allocate. A failed step
 * returns a null image with its reason, so a partly decoded picture never reaches the caller.
 */
#include "platform/picture/picture_decoder.h"

#include "platform/picture/band_decoder.h"
#include "platform/picture/pages_ahead.h"

namespace zenbrio {

namespace {

PictureFile refused(PictureRefusal refusal) {
  return {.picture = QImage(), .refusal = refusal};
}

}  // namespace

PictureFile readPicture(const PictureBytes& bytes) {
  OpenedPicture opened = openPicture(bytes);
  if (!opened.decoder) return refused(opened.refusal);
  BandDecoder& decoder = *opened.decoder;
  QImage picture(decoder.width(), decoder.height(), QImage::Format_RGB32);
  // The image is also null when its memory cannot be had.
  if (picture.isNull()) return refused(PictureRefusal::TooLarge);
  // Declared after the picture, so it is destroyed first: the helpers have stopped before the
  // pixels can be freed, on the early return too.
  const PagesAhead mapping(picture.bits(), static_cast<std::size_t>(picture.sizeInBytes()));
  auto* first = reinterpret_cast<uint32_t*>(picture.bits());
  const std::ptrdiff_t stride = picture.bytesPerLine() / 4;
  // Asked for whole, an interlaced picture is decoded in the picture's own memory.
  if (!decoder.decodeInto(first, stride, picture.height()) || !decoder.complete())
    return refused(PictureRefusal::Unreadable);
  return {.picture = picture, .refusal = PictureRefusal::None};
}

PictureFile readPictureFile(const QString& path) {
  return readPicture(PictureBytes::ofFile(path.toStdString()));
}

QImage decodePicture(const QString& path) {
  return readPictureFile(path).picture;
}

PixelView pixelViewOf(const QImage& picture) {
  const bool is32Bit =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
  if (!is32Bit) return {};
  // constBits() makes no copy of shared pixels, so the view points into the caller's own image.
  return {.width = picture.width(),
          .height = picture.height(),
          .stride = picture.bytesPerLine() / 4,
          .pixels = reinterpret_cast<const uint32_t*>(picture.constBits())};
}

}  // namespace zenbrio
