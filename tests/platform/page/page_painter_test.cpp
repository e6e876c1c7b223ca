#include "platform/page/page_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/page/page_sheet.h"
#include "support/page_ink.h"

namespace zenbrio {
namespace {

using test::darkBounds;

CellText filled(int lines, int chars, const char* character) {
  CellText text;
  text.resize(lines, chars);
  for (int i = 0; i < lines; ++i)
    for (int j = 0; j < chars; ++j) text.at(i, j) = character;
  return text;
}

// A white picture of `twips` square at `dpi`, with `text` painted on it in black.
QImage painted(const CellText& text, int twips, int dpi) {
  const double twipsPerPixel = 1440.0 / dpi;
  QImage image(qRound(twips / twipsPerPixel), qRound(twips / twipsPerPixel), QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  paintPage(
      painter, text,
      {.widthTwips = double(twips), .heightTwips = double(twips), .twipsPerPixel = twipsPerPixel});
  return image;
}

// 2 x 3 squares on 5000 twips: the width gives the pitch, 1000 twips, from 1000 twips in. The
// same twips at every resolution: the glyphs grow with the dots, not with the points.
TEST(PagePainter, LaysTheGridOutInTwipsAtTheDevicesResolution) {
  for (const int dpi : {96, 150, 300}) {
    SCOPED_TRACE(dpi);
    const double pitch = 1000 * dpi / 1440.0;
    const QRect ink = darkBounds(painted(filled(2, 3, "■"), 5000, dpi), 255);
    ASSERT_FALSE(ink.isNull());
    // The squares' ink keeps off the cells' edges by the font's bearings only.
    EXPECT_GE(ink.left(), pitch - 1);
    EXPECT_GE(ink.top(), pitch - 1);
    EXPECT_LE(ink.right(), 4 * pitch + 1);
    EXPECT_LE(ink.bottom(), 3 * pitch + 1);
    EXPECT_GT(ink.width(), 2.6 * pitch);
    EXPECT_GT(ink.height(), 1.6 * pitch);
  }
}

TEST(PagePainter, EmptyTextPaintsNothing) {
  EXPECT_TRUE(darkBounds(painted(CellText(), 3000, 96), 255).isNull());
  EXPECT_TRUE(darkBounds(painted(filled(0, 5, "■"), 3000, 96), 255).isNull());
}

// The A4 sheet at 300 dots per inch: 16838 x 11906 twips.
TEST(PageSheet, PictureIsTheA4SheetAt300Dpi) {
  const CellText text = filled(1, 1, "■");
  for (const bool landscape : {true, false}) {
    const QImage sheet = sheetImage(text, landscape, 300);
    EXPECT_EQ(sheet.size(), landscape ? QSize(3508, 2480) : QSize(2480, 3508));
    EXPECT_EQ(sheet.logicalDpiX(), 300);
    // One cell as wide as the short side allows, 1000 twips (208 dots) in from the corner.
    const QRect ink = darkBounds(sheet, 255);
    EXPECT_GE(ink.left(), 207);
    EXPECT_GE(ink.top(), 207);
    EXPECT_GT(ink.width(), 0.6 * (11906 - 2000) / 4.8);
    EXPECT_LE(ink.right(), (11906 - 1000) / 4.8 + 1);
  }
}

// Text chosen for light ink is shown white on a black sheet, in the same places.
TEST(PageSheet, ALightOnDarkSheetIsBlackWithTheTextInWhite) {
  const CellText text = filled(2, 3, "■");
  for (const bool landscape : {true, false}) {
    const QImage paper = sheetImage(text, landscape, 100);
    QImage dark = sheetImage(text, landscape, 100, true);
    ASSERT_EQ(dark.size(), paper.size());
    EXPECT_EQ(dark.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(dark.pixelColor(dark.width() - 1, dark.height() - 1), QColor(Qt::black));
    dark.invertPixels();
    EXPECT_EQ(darkBounds(dark, 128), darkBounds(paper, 128)) << landscape;
    const QImage fitting = sheetImageFitting(text, landscape, QSize(300, 300), true);
    EXPECT_EQ(fitting.pixelColor(0, 0), QColor(Qt::black));
  }
}

}  // namespace
}  // namespace zenbrio
