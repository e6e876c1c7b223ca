#include "platform/picture/band_decoder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "platform/picture/picture_decoder.h"
#include "support/fixtures.h"

namespace zenbrio {
namespace {

std::string fixture(const char* name) {
  return test::fixturePath(QString::fromLatin1(name)).toStdString();
}

std::string bytesOf(const char* name) {
  QFile file(test::fixturePath(QString::fromLatin1(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The picture as Qt's own reader gives it, transparent parts painted on white.
QImage qtsPicture(const char* name) {
  const QImage read = QImageReader(test::fixturePath(QString::fromLatin1(name))).read();
  // Both ways out give Format_RGB32, whose pixel values carry 0xff as alpha, so whole 32-bit
  // values can be compared.
  if (!read.hasAlphaChannel()) return read.convertToFormat(QImage::Format_RGB32);
  QImage flat(read.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  // The painter is a temporary that ends with this statement, so it no longer holds `flat` when
  // the picture is returned.
  QPainter(&flat).drawImage(0, 0, read);
  return flat;
}

// Every pixel as Qt gives it, the picture read in bands of `band` rows.
void expectQtsPixels(const char* name, const PictureBytes& bytes, int band,
                     std::size_t windowBytes = InterlacedWindowBytes) {
  SCOPED_TRACE(std::string(name) + " in bands of " + std::to_string(band));
  const QImage expected = qtsPicture(name);
  ASSERT_FALSE(expected.isNull());
  OpenedPicture opened = openPicture(bytes, windowBytes);
  ASSERT_TRUE(opened.decoder);
  BandDecoder& decoder = *opened.decoder;
  ASSERT_EQ(decoder.width(), expected.width());
  ASSERT_EQ(decoder.height(), expected.height());
  for (int top = 0; top < decoder.height();) {
    const PixelView rows = decoder.next(band);
    ASSERT_GT(rows.height, 0) << "at row " << top;
    for (int y = 0; y < rows.height; ++y)
      for (int x = 0; x < rows.width; ++x)
        ASSERT_EQ(rows.at(x, y), expected.pixel(x, top + y)) << x << "," << top + y;
    top += rows.height;
  }
  EXPECT_EQ(decoder.next(band).height, 0);
  EXPECT_TRUE(decoder.complete());
}

// The band sizes cover single rows, bands that need not divide the height, and a request far above
// the height of a small picture. The 30 rows of picture.bmp, for example, make four bands of 7 and
// a last one of 2.
TEST(BandDecoder, GivesQtsPixelsForEveryKindOfPngGifAndBmp) {
  for (const char* name : {"png_rgb.png",
                           "png_interlaced.png",
                           "png_rgb16.png",
                           "png_grey.png",
                           "png_grey2.png",
                           "png_palette.png",
                           "png_alpha.png",
                           "png_alpha16.png",
                           "png_grey_alpha.png",
                           "png_palette_alpha.png",
                           "png_rgb_transparent_colour.png",
                           "photo.png",
                           "gif_plain.gif",
                           "gif_interlaced.gif",
                           "gif_offset_frame.gif",
                           "gif_transparent_cat.gif",
                           "animated.gif",
                           "transparent.gif",
                           "picture.bmp",
                           "paletted.bmp",
                           "top_down.bmp",
                           "rle.bmp",
                           "bmp_1bit.bmp",
                           "bmp_4bit.bmp",
                           "bmp_rle4.bmp",
                           "bmp_555.bmp",
                           "bmp_565.bmp",
                           "bmp_32bit.bmp",
                           "bmp_32bit_alpha_rgb.bmp",
                           "bmp_alpha.bmp",
                           "bmp_core_header.bmp"})
    for (int band : {1, 7, 5000}) expectQtsPixels(name, PictureBytes::ofFile(fixture(name)), band);
}

TEST(BandDecoder, InterlacedPicturesInBandsReadTheirFileAgainForEachWindowOfRows) {
  // Windows of five rows of 37 pixels: bands of one and three rows come from windows, each a
  // new reading of the file, larger bands straight from a reading of their own.
  for (const char* name : {"png_interlaced.png", "gif_interlaced.gif"})
    for (int band : {1, 3, 7, 5000})
      expectQtsPixels(name, PictureBytes::ofFile(fixture(name)), band, 5 * 37 * 4);
}

// A data offset that points into the colour table is taken as the table's end, where the
// pixels are: the picture decodes as with its right offset, band by band and whole.
TEST(BandDecoder, ADataOffsetInsideTheColourTableIsTakenAsItsEnd) {
  const struct {
    const char* name;
    char offset;  // the right one is 62 (two colours) or 118 (sixteen)
  } cases[] = {{"bmp_1bit.bmp", 58}, {"bmp_4bit.bmp", 70}, {"bmp_4bit.bmp", 55}};
  for (const auto& [name, offset] : cases) {
    std::string bytes = bytesOf(name);
    ASSERT_GT(bytes.size(), 14u);
    bytes[10] = offset;
    for (int band : {1, 5000}) expectQtsPixels(name, PictureBytes::ofMemory(bytes), band);
  }
}

TEST(BandDecoder, BytesInMemoryDecodeAsTheirFile) {
  for (const char* name : {"cat.jpg", "png_alpha.png", "gif_interlaced.gif", "rle.bmp"})
    expectQtsPixels(name, PictureBytes::ofMemory(bytesOf(name)), 16);
}

TEST(BandDecoder, OtherKindsAreRefusedWhateverTheirNames) {
  // XBM, PPM, ICO and XPM, named as pictures the program takes; a cut XBM named as a BMP; text.
  for (const char* name : {"not_xbm.bmp", "not_ppm.tif", "not_ico.gif", "not_xpm.jpg",
                           "not_xbm_cut.bmp", "notapicture.gif"}) {
    EXPECT_EQ(openPictureFile(fixture(name)).refusal, PictureRefusal::UnknownKind) << name;
    const PictureFile file = readPictureFile(test::fixturePath(QString::fromLatin1(name)));
    EXPECT_EQ(file.refusal, PictureRefusal::UnknownKind) << name;
    EXPECT_TRUE(file.picture.isNull()) << name;
  }
}

TEST(BandDecoder, APngCutOffOrWithABrokenChecksumIsRefused) {
  // These files begin well enough to get a decoder, so the damage is known only once the rows are
  // drained: complete then says no, and readPictureFile refuses the same file.
  for (const char* name : {"png_cut.png", "png_no_end.png", "png_bad_checksum.png"}) {
    OpenedPicture opened = openPictureFile(fixture(name));
    ASSERT_TRUE(opened.decoder) << name;
    while (opened.decoder->next(5).height > 0) {
    }
    EXPECT_FALSE(opened.decoder->complete()) << name;
    EXPECT_EQ(readPictureFile(test::fixturePath(QString::fromLatin1(name))).refusal,
              PictureRefusal::Unreadable)
        << name;
  }
}

// A copy of a fixture in the current folder whose frame header (`marker`) claims `side` x `side`.
std::string jpegClaimingSquare(const char* fixtureName, char marker, int side) {
  std::string bytes = bytesOf(fixtureName);
  const std::size_t frame = bytes.find(std::string{'\xFF', marker});
  if (frame == std::string::npos) return {};
  // The height stands 5 bytes after the start of the marker and the width 7 bytes after it, each
  // as two bytes with the high one first: 13000 is written as 32 C8. The compressed data stays as
  // it was, so only the header claims the new size.
  for (const std::size_t at : {frame + 5, frame + 7}) {
    bytes[at] = static_cast<char>(side >> 8);
    bytes[at + 1] = static_cast<char>(side);
  }
  const std::string name = std::string("claiming_") + fixtureName;
  QFile out(QString::fromStdString(name));
  EXPECT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return name;
}

TEST(BandDecoder, AProgressiveJpegCountsItsCoefficientsAgainstTheSizeLimit) {
  // 13000 x 13000 pixels take 645 MiB; every coefficient of a 4:2:0 picture kept for its later
  // scans takes 483 MiB more, past the limit of 1024 MiB. A single-scan picture keeps none.
  const OpenedPicture progressive =
      openPictureFile(jpegClaimingSquare("jpeg_progressive.jpg", '\xC2', 13000));
  EXPECT_EQ(progressive.refusal, PictureRefusal::TooLarge);
  EXPECT_TRUE(openPictureFile(jpegClaimingSquare("jpeg_420.jpg", '\xC0', 13000)).decoder);
  // At 12000 x 12000 the same sum is about 549 MiB of pixels and 412 MiB of coefficients, 961 MiB
  // in all and within the limit.
  EXPECT_TRUE(openPictureFile(jpegClaimingSquare("jpeg_progressive.jpg", '\xC2', 12000)).decoder);
}

TEST(BandDecoder, NothingIsCompleteBeforeItsLastRow) {
  for (const char* name : {"png_rgb.png", "gif_plain.gif", "bmp_rle4.bmp"}) {
    OpenedPicture opened = openPictureFile(fixture(name));
    ASSERT_TRUE(opened.decoder) << name;
    // The file is whole, but three rows are not all of it, so complete must still say no.
    ASSERT_EQ(opened.decoder->next(3).height, 3) << name;
    EXPECT_EQ(opened.decoder->rowsDone(), 3) << name;
    EXPECT_FALSE(opened.decoder->complete()) << name;
  }
}

}  // namespace
}  // namespace zenbrio
