/*
 * Lends an image's 32-bit pixels to the core without copying them, converting other formats first
 * on request.
 */
#include "platform/pixel_view_of.h"

namespace zenbrio {

namespace {

bool readable(const QImage& image) {
  return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

}  // namespace

QImage withReadablePixels(const QImage& image) {
  // A readable image comes back sharing its pixel data; only other formats cost a conversion.
  return readable(image) ? image : image.convertToFormat(QImage::Format_RGB32);
}

PixelView pixelViewOf(const QImage& image) {
  PixelView view;
  if (!readable(image)) return view;
  view.width = image.width();
  view.height = image.height();
  view.stride = image.bytesPerLine() / 4;
  view.pixels = reinterpret_cast<const uint32_t*>(image.constBits());
  return view;
}

}  // namespace zenbrio
