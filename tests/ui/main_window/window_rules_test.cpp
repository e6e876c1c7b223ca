/*
 * Checks the window's rules on fixed inputs: the area a grid covers on the thumbnail, the
 * thumbnail's own size, the accepted picture extensions and the verdict on dropped files. The
 * tests call the functions directly and share no state, so they need no window and no order.
 */
#include "ui/main_window/window_rules.h"

#include <gtest/gtest.h>

namespace zenbrio {
namespace {

TEST(WindowRules, MarkedAreaScalesTheThumbnailInSinglePrecision) {
  // Across, 21 x 30 is 630 of 640 pixels, and 630 / 640 x 8415 is 8283.5, cut down to 8283. Down,
  // 462 / 480 x 6311 is cut to 6074.
  EXPECT_EQ(markedArea({21, 30, 22}, 640, 480, {8415, 6311}), (TwipsSize{8283, 6074}));
  EXPECT_EQ(markedArea({64, 10, 7}, 640, 480, {8415, 6311}), (TwipsSize{8415, 5890}));
  EXPECT_EQ(markedArea({100, 10, 0}, 1000, 50, {8415, 420}), (TwipsSize{8415, 0}));
  // 162 / 170 x 8415 is 8018.99... exactly, 8019 in single precision.
  EXPECT_EQ(markedArea({9, 18, 11}, 170, 100, {8415, 4950}).width, 8019);
  // Whole multiples of the cell: the area covers the thumbnail exactly.
  EXPECT_EQ(markedArea({10, 30, 20}, 300, 200, {8415, 5610}), (TwipsSize{8415, 5610}));
}

TEST(WindowRules, ThumbnailFitsTheSquareKeepingTheAspect) {
  // The longer side takes the whole 8415 and the other is scaled and cut, not rounded: for 451 x
  // 300, 8415 x 300 / 451 is 5597.56, which gives 5597.
  const struct {
    int width;
    int height;
    TwipsSize size;
  } cases[] = {
      {640, 480, {8415, 6311}},
      {480, 640, {6311, 8415}},
      {500, 500, {8415, 8415}},
      // Single precision: the exact width would be 1683.
      {13, 65, {1682, 8415}},
      {451, 300, {8415, 5597}},
      {10, 32000, {2, 8415}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fitThumbnail(8415, c.width, c.height), c.size) << c.width << "x" << c.height;
}

TEST(WindowRules, ExtensionIsTheLastCharactersLowerCased) {
  // The dot belongs to the extension, so ".gif" alone passes while "jpg" does not.
  const struct {
    const char* path;
    bool accepted;
  } cases[] = {
      {"/p/photo.jpg", true},   {"/p/PHOTO.JPG", true},   {"/p/a.Bmp", true},
      {"/p/a.gif", true},       {"/p/写真.JPG", true},    {".gif", true},
      {"/p/photo.jpeg", true},  {"/p/photo.png", true},   {"/p/P.JPEG", true},
      {"/p/a.PnG", true},       {".jpeg", true},          {"/p/photo.tif", false},
      {"jpg", false},           {"/p/photo.jpg ", false}, {"/p/写真.ｊｐｇ", false},
      {"/p/photojpg", false},   {"/p/photojpeg", false},  {"/p/photo.jpe", false},
      {"/p/photo.webp", false}, {"/p/photo.tiff", false}, {"/p/photo.png.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(hasPictureExtension(c.path), c.accepted) << c.path;
}

TEST(WindowRules, DropTestsRunInOrder) {
  using V = DropVerdict;
  EXPECT_EQ(judgeDrop(0, {"/p/a.jpg"}), V::WrongMode);
  // An empty drop in mode 0 is still WrongMode, because the mode is judged before the count.
  EXPECT_EQ(judgeDrop(0, {}), V::WrongMode);
  EXPECT_EQ(judgeDrop(1, {}), V::NotOneFile);
  EXPECT_EQ(judgeDrop(2, {"/p/a.jpg", "/p/b.jpg"}), V::NotOneFile);
  EXPECT_EQ(judgeDrop(1, {"/p/a.tif"}), V::NotPicture);
  EXPECT_EQ(judgeDrop(1, {"/p/a.jpg"}), V::Load);
  EXPECT_EQ(judgeDrop(2, {"/p/A.GIF"}), V::Load);
}

}  // namespace
}  // namespace zenbrio
