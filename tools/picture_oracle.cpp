/*
 * Decodes picture bytes a second time, independently of the program's decoder, and compares the
 * two results pixel by pixel. oracleDecode picks the way by the kind of picture: GIFs go through
 * giflib, the rest through Qt's image reader and onto white. For run-length BMPs it also walks the
 * data to mark which pixels are written at all, and sameAsOracle leaves the others out. A null
 * picture means that the oracle could not decode the bytes.
 */
#include "picture_oracle.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "core/picture/picture_kind.h"

namespace zenbrio::fuzz {

namespace {

const char* qtFormat(PictureKind kind) {
  switch (kind) {
    case PictureKind::Bmp:
      return "bmp";
    case PictureKind::Jpeg:
      return "jpeg";
    case PictureKind::Gif:
      return "gif";
    case PictureKind::Png:
      return "png";
    case PictureKind::Unknown:
      break;
  }
  return "";
}

// A failed read has no alpha channel and converts to another null image, so the failure reaches
// the caller.
QImage onWhite(const QImage& read) {
  if (!read.hasAlphaChannel()) return read.convertToFormat(QImage::Format_RGB32);
  QImage flat(read.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  // The painter is a temporary that ends with this statement, so nothing is painting on the image
  // when it is returned.
  QPainter(&flat).drawImage(0, 0, read);
  return flat;
}

// Bytes beyond the end count as zero, so a field that is cut short still gives a number. The bytes
// 28 00 00 00 give 40.
uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
  uint32_t value = 0;
  for (int i = 0; i < size && at + i < bytes.size(); ++i)
    value |= uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return value;
}

// Which pixels run-length data writes, walked from the start as Qt's reader walks it.
QImage writtenByRuns(const std::string& bytes, int width, int height, bool fourBits) {
  QImage known(width, height, QImage::Format_Grayscale8);
  known.fill(0);
  // A negative height means lines stored from the top; otherwise the first line in the data is the
  // lowest of the picture.
  const bool topDown = static_cast<int32_t>(littleEndian(bytes, 22, 4)) < 0;
  // Qt's reader starts where its header says or after the colour table, whichever is later.
  const uint32_t header = littleEndian(bytes, 14, 4);
  const uint32_t used = littleEndian(bytes, 46, 4);
  // A count of zero stands for a full table, 256 colours at 8 bits. With a 40-byte header the data
  // then starts at 14 + 40 + 1024 = 1078 at the earliest.
  const std::size_t colours = used != 0 ? used : 1u << littleEndian(bytes, 28, 2);
  std::size_t at = std::max<std::size_t>(littleEndian(bytes, 10, 4), 14 + header + 4 * colours);
  int x = 0;
  int y = 0;
  // A run that passes the right edge is cut there and does not go on in the next line.
  const auto mark = [&](unsigned count) {
    for (unsigned i = 0; i < count && x < width; ++i, ++x)
      known.setPixel(x, topDown ? y : height - 1 - y, 255);
  };
  while (y < height && at + 1 < bytes.size()) {
    const unsigned count = static_cast<unsigned char>(bytes[at]);
    const unsigned code = static_cast<unsigned char>(bytes[at + 1]);
    at += 2;
    // A count other than zero is a run; after a zero the second byte ends the line, ends the
    // picture, moves the position or announces that many single pixels.
    if (count != 0) {
      mark(count);
    } else if (code == 0) {
      x = 0;
      ++y;
    } else if (code == 1) {
      break;
    } else if (code == 2) {
      x += static_cast<unsigned char>(bytes[at]);
      y += static_cast<unsigned char>(bytes[at + 1]);
      at += 2;
    } else {
      mark(code);
      // Single pixels are padded to an even number of bytes: five take 3 + 1 = 4 bytes at four
      // bits and 5 + 1 = 6 at eight.
      const std::size_t data = fourBits ? (code + 1) / 2 : code;
      at += data + (data & 1);
    }
  }
  return known;
}

struct Memory {
  // Only a reference, so the string must outlive the giflib handle that reads through it.
  const std::string& bytes;
  std::size_t at = 0;
};

// Gives fewer bytes than asked for at the end of the data, which giflib takes as a failed read.
int readMemory(GifFileType* gif, GifByteType* to, int count) {
  auto& memory = *static_cast<Memory*>(gif->UserData);
  const std::size_t got = std::min<std::size_t>(count, memory.bytes.size() - memory.at);
  std::copy_n(memory.bytes.data() + memory.at, got, to);
  memory.at += got;
  return static_cast<int>(got);
}

// A screen side over ten times both the frame's side and 200 is dropped for the frame's own
// extent. With a side of 100 at offset 5, 2009 is kept (2009 / 10 = 200), but 2010 gives 105.
int believed(int screen, int offset, int side) {
  if (screen / 10 > std::max(side, 200)) screen = -1;
  return screen <= 0 ? offset + side : screen;
}

// The first frame as giflib reads a whole file into memory (interlaced lines put in their
// places by the library), on its screen with the colours Qt gives.
QImage gifBySlurp(const std::string& bytes) {
  Memory memory{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&memory, readMemory, &error);
  if (!gif) return {};
  QImage picture;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    const SavedImage& frame = gif->SavedImages[0];
    const GifImageDesc& at = frame.ImageDesc;
    // The last graphic control block before the frame counts, as in Qt's reader.
    int transparent = -1;
    // Later blocks overwrite earlier ones, and one without the transparency bit sets the index
    // back to none.
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
      const ExtensionBlock& block = frame.ExtensionBlocks[i];
      if (block.Function == GRAPHICS_EXT_FUNC_CODE && block.ByteCount >= 4)
        transparent = (block.Bytes[0] & 1) ? block.Bytes[3] : -1;
    }
    const ColorMapObject* map = at.ColorMap ? at.ColorMap : gif->SColorMap;
    const int count = map ? map->ColorCount : 2 << (static_cast<unsigned char>(bytes[10]) & 7);
    const auto colour = [&](int index) -> QRgb {
      if (!map) return index > count || transparent >= 0 ? 0xFFFFFFFF : 0xFF000000;
      // Tested before the map is read, since broken data can hold an index beyond its last colour.
      if (index >= count || index == transparent) return 0xFFFFFFFF;
      const GifColorType& c = map->Colors[index];
      return qRgb(c.Red, c.Green, c.Blue);
    };
    const QRgb background = transparent >= 0 ? 0xFFFFFFFF
                            : gif->SColorMap ? colour(gif->SBackGroundColor & 0xFF)
                                             : 0xFF000000;
    picture = QImage(believed(gif->SWidth, at.Left, at.Width),
                     believed(gif->SHeight, at.Top, at.Height), QImage::Format_RGB32);
    picture.fill(background);
    // The part of a frame that reaches past the screen is cut off, as setPixel needs a place
    // inside the image.
    for (int y = 0; y < at.Height && at.Top + y < picture.height(); ++y)
      for (int x = 0; x < at.Width && at.Left + x < picture.width(); ++x)
        picture.setPixel(at.Left + x, at.Top + y,
                         colour(frame.RasterBits[static_cast<std::size_t>(y) * at.Width + x]));
  }
  // Frees the saved frames that the references above point into; the picture has its own pixels by
  // now.
  DGifCloseFile(gif, &error);
  return picture;
}

}  // namespace

OracleDecode oracleDecode(const std::string& bytes) {
  const PictureKind kind = pictureKindOf(bytes.substr(0, PictureKindBytes));
  // Qt's own reader of GIFs paints what broken data holds beyond the frame's last line.
  if (kind == PictureKind::Gif) return {gifBySlurp(bytes), QImage()};
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, qtFormat(kind));
  // Keeps Qt to the format named above, so that it does not choose another reader from the
  // content.
  reader.setDecideFormatFromContent(false);
  OracleDecode decode{onWhite(reader.read()), QImage()};
  const uint32_t compression = littleEndian(bytes, 30, 4);
  if (kind == PictureKind::Bmp && !decode.picture.isNull() &&
      (compression == 1 || compression == 2))
    decode.known =
        writtenByRuns(bytes, decode.picture.width(), decode.picture.height(), compression == 2);
  return decode;
}

// On a difference, where becomes "size" or the first differing place as "x,y"; the fuzzer's
// --check looks for the comma and reads the numbers back.
bool sameAsOracle(const QImage& taken, const OracleDecode& oracle, std::string& where) {
  if (taken.size() != oracle.picture.size()) {
    where = "size";
    return false;
  }
  for (int y = 0; y < taken.height(); ++y)
    for (int x = 0; x < taken.width(); ++x) {
      // Skips pixels the run-length data never wrote, for which the file gives no colour to
      // compare.
      if (!oracle.known.isNull() && qGray(oracle.known.pixel(x, y)) == 0) continue;
      if (taken.pixel(x, y) != oracle.picture.pixel(x, y)) {
        where = std::to_string(x) + "," + std::to_string(y);
        return false;
      }
    }
  return true;
}

}  // namespace zenbrio::fuzz
