#include "platform/picture/picture_decoder.h"

#include <QImageReader>
#include <QPainter>

#include "core/picture/picture_completeness.h"
#include "platform/files/regular_file.h"
#include "platform/picture/jpeg_decoder.h"

namespace zenbrio {

namespace {

constexpr int JpegBand = 256;

QImage onWhite(const QImage& picture) {
  QImage flat(picture.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, picture);
  return flat;
}

PictureFile refused(PictureRefusal refusal) {
  return {QImage(), refusal};
}

PictureFile decodeJpeg(const QString& path) {
  JpegBandDecoder decoder(path.toStdString());
  if (!decoder.isOpen()) return refused(PictureRefusal::Unreadable);
  if (pictureTooLarge(decoder.width(), decoder.height())) return refused(PictureRefusal::TooLarge);
  QImage picture(decoder.width(), decoder.height(), QImage::Format_RGB32);
  if (picture.isNull()) return refused(PictureRefusal::TooLarge);
  auto* first = reinterpret_cast<uint32_t*>(picture.bits());
  const std::ptrdiff_t stride = picture.bytesPerLine() / 4;
  for (int top = 0; top < picture.height(); top += JpegBand) {
    const int rows = std::min(JpegBand, picture.height() - top);
    if (!decoder.decodeInto(first + top * stride, stride, rows))
      return refused(PictureRefusal::Unreadable);
  }
  if (!decoder.complete()) return refused(PictureRefusal::Unreadable);
  return {picture, PictureRefusal::None};
}

// The checked file up to where its picture's data ends, for Qt's decoders: some of them read
// on to the end of the file to count its frames.
class PictureDevice : public QIODevice {
 public:
  PictureDevice(RegularFile& file, uint64_t end) : file_(file), end_(end) {
    open(QIODevice::ReadOnly);
  }
  qint64 size() const override { return static_cast<qint64>(end_); }

 protected:
  qint64 readData(char* data, qint64 count) override {
    const auto at = static_cast<uint64_t>(pos());
    if (at >= end_) return -1;
    const auto wanted = static_cast<std::size_t>(std::min<uint64_t>(count, end_ - at));
    return static_cast<qint64>(file_.readAt(at, data, wanted));
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  RegularFile& file_;
  uint64_t end_;
};

// BMP, GIF and PNG through Qt's decoders, reading the file that was checked to be ordinary.
PictureFile decodeWithQt(RegularFile& file) {
  const ReadAt read = [&file](uint64_t offset, unsigned char* to, std::size_t count) {
    return file.readAt(offset, to, count);
  };
  const PictureLayout layout = pictureLayout(file.size(), read);
  if (layout.width > 0 && layout.height > 0 && pictureTooLarge(layout.width, layout.height))
    return refused(PictureRefusal::TooLarge);
  if (!layout.complete) return refused(PictureRefusal::Unreadable);
  PictureDevice device(file, layout.end);
  QImageReader reader(&device);
  const QSize size = reader.size();
  if (size.isValid() && pictureTooLarge(size.width(), size.height()))
    return refused(PictureRefusal::TooLarge);
  const QImage picture = reader.read();
  if (picture.isNull()) return refused(PictureRefusal::Unreadable);
  if (picture.hasAlphaChannel()) return {onWhite(picture), PictureRefusal::None};
  return {picture.convertToFormat(QImage::Format_RGB32), PictureRefusal::None};
}

}  // namespace

void setUpPictureDecoding() {
  QImageReader::setAllocationLimit(PictureLimitMegabytes);
}

PictureFile readPictureFile(const QString& path) {
  RegularFile file(path.toStdString());
  if (!file.isOpen()) return refused(PictureRefusal::Unreadable);
  if (startsAsJpeg(file)) return decodeJpeg(path);
  return decodeWithQt(file);
}

QImage decodePicture(const QString& path) {
  return readPictureFile(path).picture;
}

PixelView pixelViewOf(const QImage& picture) {
  const bool is32Bit =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
  if (!is32Bit) return {};
  return {picture.width(), picture.height(), picture.bytesPerLine() / 4,
          reinterpret_cast<const uint32_t*>(picture.constBits())};
}

}  // namespace zenbrio
