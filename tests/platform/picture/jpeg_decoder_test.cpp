#include "platform/picture/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include "platform/files/whole_file.h"
#include "platform/picture/picture_decoder.h"
#include "support/fixtures.h"

namespace zenbrio {
namespace {

std::string fixture(const char* name) {
  return test::fixturePath(QString::fromLatin1(name)).toStdString();
}

// Keeps only the decoder, so a null pointer stands for any refusal.
std::unique_ptr<BandDecoder> jpegDecoder(const std::string& path) {
  return openJpeg(PictureBytes::ofFile(path)).decoder;
}

// Every pixel as Qt's own JPEG decoder gives it, the picture read in bands of `band` rows.
void expectQtsPixels(const char* name, int band) {
  SCOPED_TRACE(name);
  QImageReader reader(test::fixturePath(QString::fromLatin1(name)));
  const QImage expected = reader.read().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(expected.isNull());
  const std::unique_ptr<BandDecoder> opened = jpegDecoder(fixture(name));
  ASSERT_TRUE(opened);
  BandDecoder& decoder = *opened;
  ASSERT_EQ(decoder.width(), expected.width());
  ASSERT_EQ(decoder.height(), expected.height());
  int top = 0;
  while (top < decoder.height()) {
    const PixelView rows = decoder.next(band);
    // A band may hold fewer rows than asked for, but an empty one before the end would keep this
    // loop from finishing.
    ASSERT_GT(rows.height, 0) << "at row " << top;
    ASSERT_LE(rows.height, band);
    for (int y = 0; y < rows.height; ++y)
      for (int x = 0; x < rows.width; ++x)
        ASSERT_EQ(rows.at(x, y), expected.pixel(x, top + y)) << x << "," << top + y;
    top += rows.height;
  }
  EXPECT_EQ(decoder.next(band).height, 0);
  EXPECT_TRUE(decoder.complete());
}

TEST(JpegDecoder, GivesQtsPixelsForEveryKindOfJpeg) {
  for (const char* name : {"jpeg_420.jpg", "jpeg_422.jpg", "jpeg_444.jpg", "jpeg_progressive.jpg",
                           "jpeg_grey.jpg", "jpeg_cmyk.jpg", "jpeg_restart.jpg", "jpeg_exif.jpg",
                           "cat.jpg", "PHOTO.JPG", "jpeg_arith.jpg", "jpeg_arith_progressive.jpg"})
    for (int band : {1, 7, 5000}) expectQtsPixels(name, band);
}

TEST(JpegDecoder, TellsCutOffDataFromAMissingEndMarker) {
  const struct {
    const char* name;
    bool complete;
  } cases[] = {
      {"jpeg_420.jpg", true},
      {"no_end_marker.jpg", true},  // every scan there, only FF D9 missing
      {"exif_cut_30.jpg", false},   // the whole thumbnail in the EXIF block cannot fool it
      {"exif_cut_50.jpg", false},
      {"progressive_cut.jpg", false},  // cut between scans
      {"truncated.jpg", false},
      {"damaged.jpg", false},  // cut inside its header
  };
  for (const auto& c : cases) {
    const std::unique_ptr<BandDecoder> decoder = jpegDecoder(fixture(c.name));
    // A file cut inside its header may give no decoder at all, which is accepted only where the
    // case expects incomplete data. The others are drained before complete is asked.
    if (!decoder) {
      EXPECT_FALSE(c.complete) << c.name;
      continue;
    }
    while (decoder->next(16).height > 0) {
    }
    EXPECT_EQ(decoder->complete(), c.complete) << c.name;
  }
}

// Every cut of every kind: refused, or (where only the end marker's bytes are gone from a
// Huffman-coded file) the whole picture. Arithmetic-coded data runs on into zeros wherever it
// stops, so only its end marker shows it whole: there every cut is refused.
TEST(JpegDecoder, RefusesEveryCutThatLosesData) {
  const struct {
    const char* name;
    bool everyCutRefused;
  } cases[] = {
      {"jpeg_420.jpg", false},
      {"jpeg_progressive.jpg", false},
      {"jpeg_arith.jpg", true},
      {"jpeg_arith_progressive.jpg", true},
  };
  for (const auto& c : cases) {
    std::string bytes;
    ASSERT_TRUE(readWholeFile(fixture(c.name), bytes));
    const QImage whole = readPicture(PictureBytes::ofMemory(bytes)).picture;
    ASSERT_FALSE(whole.isNull()) << c.name;
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      const PictureFile cut = readPicture(PictureBytes::ofMemory(bytes.substr(0, size)));
      if (cut.refusal != PictureRefusal::None) continue;
      EXPECT_FALSE(c.everyCutRefused) << c.name << " cut to " << size << " bytes is taken";
      EXPECT_EQ(cut.picture, whole) << c.name << " cut to " << size << " bytes";
    }
  }
}

// Only the header, declaring a large picture: refused as cut without decoding its rows.
TEST(JpegDecoder, RefusesAHeaderWithoutDataAsCut) {
  for (const char* name : {"jpeg_420.jpg", "jpeg_arith.jpg"}) {
    std::string bytes;
    ASSERT_TRUE(readWholeFile(fixture(name), bytes));
    const std::size_t scan = bytes.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    const std::size_t data = scan + 2 +
                             (static_cast<unsigned char>(bytes[scan + 2]) << 8 |
                              static_cast<unsigned char>(bytes[scan + 3]));
    std::string header = bytes.substr(0, data);
    const std::size_t frame =
        header.find(name == std::string("jpeg_arith.jpg") ? "\xFF\xC9" : "\xFF\xC0");
    ASSERT_NE(frame, std::string::npos) << name;
    header.replace(frame + 5, 4, "\x3E\x80\x3E\x80");  // 16000 x 16000
    const std::unique_ptr<BandDecoder> decoder = openJpeg(PictureBytes::ofMemory(header)).decoder;
    ASSERT_TRUE(decoder) << name;
    EXPECT_EQ(decoder->width(), 16000);
    EXPECT_EQ(decoder->next(16).height, 0) << name;
    EXPECT_LE(decoder->rowsDone(), 16) << name;
    EXPECT_FALSE(decoder->complete()) << name;
  }
}

TEST(JpegDecoder, RefusesWhatIsNoJpegOrNoOrdinaryFile) {
  for (const char* path : {"/dev/null", "/tmp", "/nonexistent.jpg"})
    EXPECT_EQ(openPictureFile(path).refusal, PictureRefusal::Unreadable) << path;
  // The content decides: a BMP gets no decoder here, although it is an ordinary file that can be
  // read.
  EXPECT_FALSE(jpegDecoder(fixture("picture.bmp")));
}

TEST(JpegDecoder, IsNotCompleteBeforeTheLastRow) {
  const std::unique_ptr<BandDecoder> decoder = jpegDecoder(fixture("jpeg_420.jpg"));
  ASSERT_TRUE(decoder);
  // Only the first rows are taken, so the count stands at 8 with the rest of the picture still to
  // come.
  ASSERT_GT(decoder->next(8).height, 0);
  EXPECT_EQ(decoder->rowsDone(), 8);
  EXPECT_FALSE(decoder->complete());
}

}  // namespace
}  // namespace zenbrio
