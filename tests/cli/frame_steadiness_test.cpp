/*
 * Checks how much the converted text changes between frames that share one FrameMemory, with every
 * test run for both fits. Frames are cut from one photograph in grey with seeded random noise, so
 * each run sees the same input. A request carries a pointer to the memory, each frame is converted
 * in turn, and the two texts are compared cell by cell. Equal frames must match exactly, a still
 * scene almost, and a moved scene must differ clearly.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <vector>

#include "core/conversion/convert.h"
#include "core/grid/char_grid.h"
#include "platform/picture/picture_decoder.h"
#include "support/fixtures.h"
#include "support/measured_glyphs.h"

namespace zenbrio {
namespace {

// A frame of 32-bit pixels.
struct Frame {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  // The view borrows the pixels, so the frame must outlive its use; rows are packed, hence width
  // again as the third value.
  PixelView view() const { return {width, height, width, pixels.data()}; }
};

uint32_t grey(int value) {
  const auto v = static_cast<uint32_t>(std::clamp(value, 0, 255));
  return 0xFF000000u | v << 16 | v << 8 | v;
}

// The cat as grey levels, with fresh noise of `sigma` grey levels on every pixel, and the
// window of it that starts `shift` pixels from the left.
Frame catFrame(std::mt19937& random, double sigma, int shift = 0, int width = 400) {
  // Decoded once and kept for all later calls.
  static const QImage cat = decodePicture(test::fixture("cat.jpg"));
  std::normal_distribution<double> noise(0, sigma);
  Frame frame{width, cat.height(), {}};
  for (int y = 0; y < cat.height(); ++y)
    for (int x = 0; x < width; ++x) {
      // The window must fit inside the picture: shift plus width may not exceed its width.
      const QRgb p = cat.pixel(x + shift, y);
      // One draw serves all three channels, so the noise changes brightness and never tints a
      // pixel.
      const double level = (qRed(p) + qGreen(p) + qBlue(p)) / 3.0 + (sigma > 0 ? noise(random) : 0);
      frame.pixels.push_back(grey(static_cast<int>(std::lround(level))));
    }
  return frame;
}

ConversionRequest requestFor(Fit fit, FrameMemory& memory) {
  const test::MeasuredGlyphs& glyphs = test::measuredGlyphs();
  std::optional<ShapeRequest> byShape;
  if (fit == Fit::Shape) byShape.emplace(glyphs.layouts);
  return {.dataBase = glyphs.dataBase, .byShape = byShape, .frames = &memory};
}

// The share of cells whose character differs, over the cells where `counted` holds.
template <typename Counted>
double changedShare(const CellText& a, const CellText& b, Counted counted) {
  int changed = 0, cells = 0;
  for (int i = 0; i < a.lines(); ++i)
    for (int j = 0; j < a.chars(); ++j)
      if (counted(i, j)) {
        ++cells;
        // The second text is read at the first one's positions, so both must come from the same
        // grid.
        changed += a.value(i, j) != b.value(i, j) ? 1 : 0;
      }
  return cells ? double(changed) / cells : 0;
}

class FrameSteadiness : public testing::TestWithParam<Fit> {};

TEST_P(FrameSteadiness, EqualFramesGiveEqualTextsFromTheFirstFrameOn) {
  std::mt19937 random(1);
  const Frame frame = catFrame(random, 3);
  const CharGrid grid = *charGridFor(40, frame.width, frame.height);
  FrameMemory first, second;
  const CellText once = convert(frame.view(), grid, requestFor(GetParam(), first)).text;
  const CellText again = convert(frame.view(), grid, requestFor(GetParam(), first)).text;
  // An empty memory must give the same text as one that has already seen the frame.
  const CellText fresh = convert(frame.view(), grid, requestFor(GetParam(), second)).text;
  EXPECT_EQ(changedShare(once, again, [](int, int) { return true; }), 0.0);
  EXPECT_EQ(changedShare(once, fresh, [](int, int) { return true; }), 0.0);
}

TEST_P(FrameSteadiness, AStillPictureUnderFreshNoiseBarelyChanges) {
  std::mt19937 random(2);
  Frame frame = catFrame(random, 3);
  const CharGrid grid = *charGridFor(40, frame.width, frame.height);
  FrameMemory memory;
  CellText last = convert(frame.view(), grid, requestFor(GetParam(), memory)).text;
  for (int f = 1; f < 6; ++f) {
    frame = catFrame(random, 3);
    const CellText text = convert(frame.view(), grid, requestFor(GetParam(), memory)).text;
    EXPECT_LE(changedShare(last, text, [](int, int) { return true; }), 0.01) << "frame " << f;
    // Each frame is held against the one before it, not against the first.
    last = text;
  }
}

TEST_P(FrameSteadiness, APanningPictureChangesWithItsContent) {
  std::mt19937 random(3);
  FrameMemory memory;
  const CharGrid grid = *charGridFor(40, 400, 300);
  const CellText before =
      convert(catFrame(random, 3, 0).view(), grid, requestFor(GetParam(), memory)).text;
  const CellText after =
      convert(catFrame(random, 3, 30).view(), grid, requestFor(GetParam(), memory)).text;
  // At 400 pixels for 40 characters a cell is 10 pixels wide, so a shift of 30 moves the content
  // by three cells.
  EXPECT_GE(changedShare(before, after, [](int, int) { return true; }), 0.3);
}

INSTANTIATE_TEST_SUITE_P(BothFits, FrameSteadiness, testing::Values(Fit::Standard, Fit::Shape));

}  // namespace
}  // namespace zenbrio
