/*
 * Checks how the frames of a GIF are composed, timed and counted. A fixture's bytes go to
 * openGifFrames; advance() then moves to a frame and gives its time, and pixels() is read only
 * after an advance() that succeeded. Expected values come from a hand-written table for the
 * disposal fixture, and from decodePicture for the first frames of the others. Broken input is
 * told apart by where it fails: on opening or on the first advance().
 */
#include "platform/picture/gif_frames.h"

#include <gtest/gtest.h>

#include "platform/picture/picture_decoder.h"
#include "support/fixtures.h"

namespace zenbrio {
namespace {

PictureBytes fixtureBytes(const char* name) {
  return PictureBytes::ofFile(test::fixture(name).toStdString());
}

// Opaque 0xAARRGGBB values, compared whole with what PixelView::at gives, so a wrong alpha fails
// too.
constexpr uint32_t Red = 0xFFFF0000u, Lime = 0xFF00FF00u, Blue = 0xFF0000FFu, Black = 0xFF000000u,
                   White = 0xFFFFFFFFu;

TEST(GifFrames, FramesAreComposedByTheirDisposalAndTransparencyWithTheirDelays) {
  OpenedFrames opened = openGifFrames(fixtureBytes("gif_disposal.gif"));
  ASSERT_TRUE(opened.frames);
  FrameSource& frames = *opened.frames;
  EXPECT_EQ(frames.plays(), 3);
  struct Point {
    int x, y;
    uint32_t colour;
  };
  // Times are in seconds, and a start is the sum of the durations before it: 0.1 + 0.1 + 0.07 =
  // 0.27 for the last frame.
  const struct {
    double start, duration;
    std::vector<Point> points;
  } expected[] = {
      {0, 0.1, {{0, 0, Red}, {7, 7, Red}}},
      {0.1, 0.1, {{0, 0, Lime}, {3, 3, Lime}, {4, 4, Red}}},
      // The corner cleared; the transparent pixel shows the red beneath.
      {0.2, 0.07, {{0, 0, White}, {3, 3, White}, {6, 6, Red}, {7, 7, Blue}}},
      // The blue corner given back; the cleared corner stays clear.
      {0.27, 0.05, {{7, 7, Red}, {7, 0, Black}, {0, 0, White}}},
  };
  // The second pass shows that rewind() also resets the canvas: the last frame leaves (0,0) white,
  // yet the first must show it red again.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& frame : expected) {
      const std::optional<FrameTime> time = frames.advance();
      ASSERT_TRUE(time);
      // Sums of decimal fractions are not exact in a double, hence the tolerance.
      EXPECT_NEAR(time->start, frame.start, 1e-9);
      EXPECT_NEAR(time->duration, frame.duration, 1e-9);
      const PixelView pixels = frames.pixels();
      ASSERT_EQ(pixels.width, 8);
      for (const Point& p : frame.points)
        EXPECT_EQ(pixels.at(p.x, p.y), p.colour) << frame.start << " at " << p.x << "," << p.y;
    }
    EXPECT_FALSE(frames.advance());
    ASSERT_TRUE(frames.rewind());
  }
}

TEST(GifFrames, TheFirstFrameIsThePictureDecodedAndFramesAreCounted) {
  const struct {
    const char* name;
    int frames;
    int plays;
  } cases[] = {{"animated.gif", 2, 0},
               {"gif_plain.gif", 1, 1},
               {"gif_interlaced.gif", 1, 1},
               {"gif_offset_frame.gif", 1, 1},
               {"gif_transparent_cat.gif", 1, 1},
               {"transparent.gif", 1, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(gifFrameCount(fixtureBytes(c.name), 5), c.frames) << c.name;
    OpenedFrames opened = openGifFrames(fixtureBytes(c.name));
    ASSERT_TRUE(opened.frames) << c.name;
    EXPECT_EQ(opened.frames->plays(), c.plays) << c.name;
    ASSERT_TRUE(opened.frames->advance());
    const QImage picture = decodePicture(test::fixture(c.name));
    const PixelView first = opened.frames->pixels();
    // The sizes must agree before the loops, which take their bounds from the frame but also index
    // the picture.
    ASSERT_EQ(first.width, picture.width()) << c.name;
    ASSERT_EQ(first.height, picture.height()) << c.name;
    for (int y = 0; y < first.height; ++y)
      for (int x = 0; x < first.width; ++x)
        ASSERT_EQ(first.at(x, y), picture.pixel(x, y)) << c.name << " at " << x << "," << y;
  }
}

TEST(GifFrames, ACutFileEndsItsFramesWhereTheDataBreaks) {
  EXPECT_EQ(gifFrameCount(fixtureBytes("notapicture.gif"), 5), 0);
  EXPECT_FALSE(openGifFrames(fixtureBytes("notapicture.gif")).frames);
  // The first frame's data is cut off: there is no frame to show.
  OpenedFrames opened = openGifFrames(fixtureBytes("truncated.gif"));
  ASSERT_TRUE(opened.frames);
  // Asked twice, since a source that has failed must not yield a frame on a later call.
  EXPECT_FALSE(opened.frames->advance());
  EXPECT_FALSE(opened.frames->advance());
}

}  // namespace
}  // namespace zenbrio
