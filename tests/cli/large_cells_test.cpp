// Cells of hundreds of pixels: a picture four times larger gives the same text, its lightest
// cell included.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "support/convert_process.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// A gradient from mid-grey on the left to black on the right, saved as a PNG.
QString gradient(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  for (int x = 0; x < width; ++x) {
    const int grey = 128 - (128 * x) / width;
    for (int y = 0; y < height; ++y) picture.setPixel(x, y, qRgb(grey, grey, grey));
  }
  const QString name = QStringLiteral("gradient_%1.png").arg(width);
  return picture.save(name, "PNG") ? name : QString();
}

// The first line, which runs from the lightest cell to the darkest.
std::string firstLine(const QString& picture) {
  const ConvertRun run = runConvert({"--fit", "shape", "-w", "10", "-o", "-", picture});
  EXPECT_EQ(run.exitCode, 0) << text(run.err);
  const std::string out = text(run.out);
  return out.substr(0, out.find('\n'));
}

// At 10 characters the large picture's cells are 400 pixels a side, darker each than ten
// million; the small picture's are 100.
TEST(LargeCells, TheLightestCellGetsTheSameCharacterAtAnySize) {
  const QString large = gradient(4000, 1200);
  const QString small = gradient(1000, 300);
  ASSERT_FALSE(large.isEmpty());
  ASSERT_FALSE(small.isEmpty());
  const std::string line = firstLine(small);
  ASSERT_EQ(line.size(), 10u * 3u);  // ten full-width characters in UTF-8
  EXPECT_NE(line.substr(0, 3), line.substr(27, 3));
  EXPECT_EQ(firstLine(large), line);
}

}  // namespace
}  // namespace zenbrio
