/*
 * Reads a whole file into memory, checks that its data is complete, and only then lets Qt decode
 * it. The result is brought to Format_RGB32 by painting on white or by plain conversion, and each
 * failure gives a null image.
 */
#include "platform/picture_decoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "core/picture_completeness.h"

namespace zenbrio {

namespace {

// Qt refuses pictures above 128 MB of pixels by default, which large photographs exceed.
constexpr int AllocationLimitMegabytes = 1024;

QImage onWhite(const QImage& picture) {
  QImage flat(picture.size(), QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, and the painter blends transparent parts with what lies
  // beneath, so the white must come first.
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, picture);
  return flat;
}

}  // namespace

QImage decodePicture(const QString& path) {
  QImageReader::setAllocationLimit(AllocationLimitMegabytes);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  if (!pictureDataComplete(
          std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
    return {};
  // The buffer reads from `bytes` without owning it, so `bytes` must outlive the reader.
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer);
  const QImage picture = reader.read();
  if (picture.isNull()) return {};
  // Plain conversion would drop the alpha and show whatever colours lie under transparent parts.
  if (picture.hasAlphaChannel()) return onWhite(picture);
  return picture.convertToFormat(QImage::Format_RGB32);
}

PixelView pixelViewOf(const QImage& picture) {
  const bool is32Bit =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
  if (!is32Bit) return {};
  return {picture.width(), picture.height(), picture.bytesPerLine() / 4,
          reinterpret_cast<const uint32_t*>(picture.constBits())};
}

}  // namespace zenbrio
