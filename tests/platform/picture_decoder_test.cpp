/*
 * Decodes fixture pictures with decodePicture and compares one pixel of each with a known colour,
 * along with the size and the 32-bit format. A file that cannot be decoded comes back as a null
 * image. The tests of pixelViewOf then read images through a view, whose stride counts pixels and
 * may exceed the width.
 */
#include "platform/picture_decoder.h"

#include <gtest/gtest.h>

#include <QColor>
#include <cstdlib>

#include "support/fixtures.h"

namespace zenbrio {
namespace {

using test::fixturePath;

// Compares red, green and blue separately and leaves alpha out. The JPEG cases allow 2 or 3 steps
// of difference: with 3, a red of 203 still passes for 200 and 204 does not.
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
  };
  for (const auto& c : cases) {
    const QImage picture = decodePicture(fixturePath(c.name));
    // A null image ends the whole test here, since it has no pixel to sample below.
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

TEST(PictureDecoder, PicturesAboveQtsDefaultLimitOfOneHundredAndTwentyEightMegabytesLoad) {
  // 8192 x 4097 pixels of 32 bits are just over 128 MB.
  QImage large(8192, 4097, QImage::Format_RGB32);
  large.fill(QColor(90, 90, 90));
  ASSERT_TRUE(large.save(QStringLiteral("large.jpg"), "JPEG", 10));
  // The source is released first, so that its 128 MB and those of the decoded picture are not held
  // together.
  large = QImage();
  const QImage picture = decodePicture(QStringLiteral("large.jpg"));
  EXPECT_EQ(picture.size(), QSize(8192, 4097));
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
  buffer[5] = 0xff112233;
  // The row length goes in as 20 bytes and comes out of the view as 5, since the stride is counted
  // in 32-bit pixels. `buffer` is not copied and has to live as long as the image.
  const QImage padded(reinterpret_cast<const uchar*>(buffer), 3, 2, 5 * 4, QImage::Format_RGB32);
  const PixelView view = pixelViewOf(padded);
  EXPECT_EQ(view.stride, 5);
  EXPECT_EQ(view.at(0, 1), 0xff112233u);
  // Indexed8 keeps one byte for each pixel, which a view of 32-bit values cannot present, so the
  // pointer is null.
  EXPECT_EQ(pixelViewOf(QImage(3, 2, QImage::Format_Indexed8)).pixels, nullptr);
}

}  // namespace
}  // namespace zenbrio
