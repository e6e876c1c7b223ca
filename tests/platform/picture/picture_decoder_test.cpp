/*
 * Turns whole picture files into 32-bit images and checks their size, format and sample colours,
 * then the reasons for which files are refused. decodePicture gives an image that is null on
 * failure, while readPictureFile gives the image together with a refusal, which is None on
 * success. refusalMessage supplies the text and title for a refusal, and pixelViewOf shows the
 * pixels of an image as a view with a stride. Several tests write copies, links or large pictures
 * into the current folder and read them back from there.
 */
#include "platform/picture/picture_decoder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <cstdlib>

#include "support/fixtures.h"

namespace zenbrio {
namespace {

using test::fixturePath;

// Each channel is judged by itself and alpha is ignored. With a tolerance of 3 around (0, 160, 0),
// (2, 158, 3) passes and (0, 164, 0) does not. A tolerance of 255 takes any colour, which leaves
// only size and format to check.
bool near(QRgb pixel, QColor expected, int tolerance) {
  return std::abs(qRed(pixel) - expected.red()) <= tolerance &&
         std::abs(qGreen(pixel) - expected.green()) <= tolerance &&
         std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

TEST(PictureDecoder, EveryFormatBecomesThirtyTwoBitColourValues) {
  const struct {
    const char* name;
    int width;
    int height;
    QPoint at;
    QColor colour;
    int tolerance;  // JPEG is lossy
  } cases[] = {
      {"picture.bmp", 40, 30, {0, 0}, QColor(255, 0, 0), 0},
      {"picture.bmp", 40, 30, {39, 29}, QColor(51, 102, 204), 0},
      {"paletted.bmp", 40, 30, {39, 29}, QColor(51, 102, 204), 0},
      {"picture.jpg", 64, 48, {10, 10}, QColor(0, 160, 0), 3},
      {"grey.jpg", 24, 16, {5, 5}, QColor(128, 128, 128), 2},
      {"PHOTO.JPG", 30, 60, {0, 0}, QColor(200, 200, 0), 3},
      // The first frame of an animation.
      {"animated.gif", 20, 20, {10, 10}, QColor(255, 0, 0), 0},
      // Transparent parts read as white paper.
      {"transparent.gif", 12, 12, {0, 0}, QColor(255, 255, 255), 0},
      {"transparent.gif", 12, 12, {5, 5}, QColor(0, 0, 0), 0},
      {"photo.png", 20, 20, {5, 5}, QColor(126, 126, 126), 0},
      // Rows stored from the top down come out the right way up.
      {"top_down.bmp", 40, 30, {0, 0}, QColor(255, 0, 0), 0},
      {"top_down.bmp", 40, 30, {39, 29}, QColor(51, 102, 204), 0},
      {"no_end_marker.jpg", 61, 41, {0, 0}, QColor(0, 0, 0), 255},
  };
  for (const auto& c : cases) {
    const QImage picture = decodePicture(fixturePath(c.name));
    ASSERT_FALSE(picture.isNull()) << c.name;
    EXPECT_EQ(picture.format(), QImage::Format_RGB32) << c.name;
    EXPECT_EQ(picture.size(), QSize(c.width, c.height)) << c.name;
    const QRgb pixel = picture.pixel(c.at);
    EXPECT_TRUE(near(pixel, c.colour, c.tolerance))
        << c.name << " at " << c.at.x() << "," << c.at.y() << ": " << std::hex << pixel;
  }
}

TEST(PictureDecoder, FilesThatAreNoPictureGiveANullImage) {
  for (const char* name : {"damaged.jpg", "notapicture.gif", "missing.bmp"})
    EXPECT_TRUE(decodePicture(fixturePath(name)).isNull()) << name;
}

// 4096 rows of 8192 pixels take exactly 128 MiB, so the 4097th puts the picture one row over.
TEST(PictureDecoder, PicturesAboveQtsDefaultLimitOfOneHundredAndTwentyEightMegabytesLoad) {
  // 8192 x 4097 pixels of 32 bits are just over 128 MB.
  QImage large(8192, 4097, QImage::Format_RGB32);
  large.fill(QColor(90, 90, 90));
  ASSERT_TRUE(large.save(QStringLiteral("large.jpg"), "JPEG", 10));
  // Frees the source pixels before the decoder needs as much memory again.
  large = QImage();
  const QImage picture = decodePicture(QStringLiteral("large.jpg"));
  EXPECT_EQ(picture.size(), QSize(8192, 4097));
}

// A copy of a fixture under a new name in the current folder, changed by `change`.
template <typename Change>
QString changedCopy(const char* fixture, const char* name, Change change) {
  QFile in(fixturePath(QString::fromLatin1(fixture)));
  EXPECT_TRUE(in.open(QIODevice::ReadOnly));
  QByteArray bytes = in.readAll();
  change(bytes);
  QFile out(QString::fromLatin1(name));
  EXPECT_TRUE(out.open(QIODevice::WriteOnly));
  // `out` closes when the function ends, so the bytes are in the file before a caller opens the
  // path.
  out.write(bytes);
  return QDir::current().filePath(QString::fromLatin1(name));
}

// The header keeps the width at byte 18 and the height at byte 22, four bytes each with the low
// one first: 20000 becomes 20 4E 00 00. The pixel data remains that of the small picture.
QString claimedBmp(const char* name, int width, int height) {
  return changedCopy("picture.bmp", name, [&](QByteArray& bytes) {
    for (int i = 0; i < 4; ++i) {
      bytes[18 + i] = static_cast<char>(width >> (8 * i));
      bytes[22 + i] = static_cast<char>(height >> (8 * i));
    }
  });
}

TEST(PictureFile, RefusesWhatCannotBeReadWholeAndWhatIsTooLarge) {
  // Opening a pipe for reading waits for a writer, and /dev/zero never ends, so either could hang
  // a reader that did not look at the kind of file first. All three must exist before the cases
  // run.
  ASSERT_EQ(::mkfifo("fifo.jpg", 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QStringLiteral("zero.jpg")));
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("folder.bmp")));
  // The last case lies just over the limit: 16384 x 16385 pixels of 4 bytes are 65536 bytes more
  // than 1024 MiB.
  const struct {
    QString path;
    PictureRefusal refusal;
  } cases[] = {
      // Only the thumbnail in the EXIF block is whole.
      {fixturePath("exif_cut_30.jpg"), PictureRefusal::Unreadable},
      {fixturePath("exif_cut_50.jpg"), PictureRefusal::Unreadable},
      {fixturePath("progressive_cut.jpg"), PictureRefusal::Unreadable},
      {fixturePath("truncated.jpg"), PictureRefusal::Unreadable},
      {fixturePath("rle_cut.bmp"), PictureRefusal::Unreadable},
      {fixturePath("truncated.gif"), PictureRefusal::Unreadable},
      {fixturePath("missing.jpg"), PictureRefusal::Unreadable},
      // Nothing that is no ordinary file is read, nor can it block.
      {QStringLiteral("fifo.jpg"), PictureRefusal::Unreadable},
      {QStringLiteral("zero.jpg"), PictureRefusal::Unreadable},
      {QStringLiteral("folder.bmp"), PictureRefusal::Unreadable},
      // Refused from their headers, before any pixel memory is taken.
      {test::jpegClaiming("huge.jpg", 20000, 20000), PictureRefusal::TooLarge},
      {claimedBmp("huge.bmp", 20000, 20000), PictureRefusal::TooLarge},
      {test::jpegClaiming("limit.jpg", 16384, 16385), PictureRefusal::TooLarge},
  };
  for (const auto& c : cases) {
    const PictureFile file = readPictureFile(c.path);
    EXPECT_EQ(file.refusal, c.refusal) << c.path.toStdString();
    EXPECT_TRUE(file.picture.isNull()) << c.path.toStdString();
  }
}

TEST(PictureFile, RefusalsTellTheirMessages) {
  const RefusalMessage unreadable = refusalMessage(PictureRefusal::Unreadable);
  // The wording is compared byte for byte, so a change to a message has to be made here too.
  EXPECT_STREQ(unreadable.text, "画像ファイルを読み込めません");
  EXPECT_STREQ(unreadable.title, "ファイル確認");
  const RefusalMessage tooLarge = refusalMessage(PictureRefusal::TooLarge);
  EXPECT_STREQ(tooLarge.text, "画像が大きすぎるため、使用できません");
  EXPECT_STREQ(tooLarge.title, "画像サイズ確認");
}

TEST(PictureFile, AHugeFileIsNotReadBeyondItsPicture) {
  // Gigabytes of zeros after a whole picture: a sparse file, decoded in no time and memory.
  for (const char* name : {"jpeg_420.jpg", "picture.bmp", "animated.gif"}) {
    const QString copy = QStringLiteral("huge_") + QString::fromLatin1(name);
    ASSERT_TRUE(QFile::copy(fixturePath(QString::fromLatin1(name)), copy));
    QFile file(copy);
    // The 3 is made 64 bits wide before the shift, because 3 GiB does not fit into a 32-bit int.
    ASSERT_TRUE(file.resize(qint64{3} << 30));
    const PictureFile read = readPictureFile(copy);
    EXPECT_EQ(read.refusal, PictureRefusal::None) << name;
    EXPECT_EQ(read.picture, decodePicture(fixturePath(QString::fromLatin1(name)))) << name;
  }
}

TEST(PictureFile, JpegAndRunLengthPixelsAreQtsOwn) {
  for (const char* name :
       {"cat.jpg", "jpeg_cmyk.jpg", "jpeg_grey.jpg", "rle.bmp", "rle_literal.bmp"}) {
    const QString path = fixturePath(QString::fromLatin1(name));
    // Qt can return grey or palette pictures in other formats, and images of different formats do
    // not compare equal, so its picture is brought to RGB32 first.
    const QImage expected = QImageReader(path).read().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(decodePicture(path), expected) << name;
  }
}

TEST(PixelView, ReadsTheDecodedPixelsRowByRow) {
  const QImage picture = decodePicture(fixturePath("picture.bmp"));
  const PixelView view = pixelViewOf(picture);
  ASSERT_EQ(view.width, 40);
  ASSERT_EQ(view.height, 30);
  EXPECT_EQ(redOf(view.at(0, 0)), 255);
  EXPECT_EQ(blueOf(view.at(0, 0)), 0);
  EXPECT_EQ(redOf(view.at(20, 15)), 51);
  EXPECT_EQ(greenOf(view.at(20, 15)), 102);
  EXPECT_EQ(blueOf(view.at(20, 15)), 204);
}

TEST(PixelView, FollowsTheRowStrideOfThePicture) {
  // Rows of 3 pixels kept 5 pixels apart.
  uint32_t buffer[5 * 2] = {};
  // Row 1 starts at index 5. A view that took the width of 3 for the stride would read index 3
  // there, which is zero.
  buffer[5] = 0xff112233;
  // The image uses `buffer` without copying it, so the array has to outlive both the image and the
  // view.
  const QImage padded(reinterpret_cast<const uchar*>(buffer), 3, 2, qsizetype{5} * 4,
                      QImage::Format_RGB32);
  const PixelView view = pixelViewOf(padded);
  EXPECT_EQ(view.stride, 5);
  EXPECT_EQ(view.at(0, 1), 0xff112233u);
  // An indexed image has no 32-bit pixels to show, so its view carries a null pointer.
  EXPECT_EQ(pixelViewOf(QImage(3, 2, QImage::Format_Indexed8)).pixels, nullptr);
}

}  // namespace
}  // namespace zenbrio
