#include "core/grid/char_grid.h"

#include <gtest/gtest.h>

#include "core/picture/picture_intake.h"

namespace zenbrio {
namespace {

struct GridCase {
  int width;
  int height;
  int target;
  CharGrid grid;
};

TEST(CharGrid, WorkedExamples) {
  const GridCase cases[] = {
      {640, 480, 30, {21, 30, 22}},
      {640, 480, 10, {64, 10, 7}},
      // The label shows 33 characters, not the target.
      {100, 80, 30, {3, 33, 26}},
      // Lower than one cell: no lines at all.
      {1000, 50, 10, {100, 10, 0}},
      // One-pixel cells: a character and a line for every pixel column and row.
      {230, 300, 120, {1, 230, 300}},
      {100, 100, 100, {1, 100, 100}},
  };
  for (const GridCase& c : cases) {
    const auto grid = charGridFor(c.target, c.width, c.height);
    ASSERT_TRUE(grid) << c.width << "x" << c.height << " at " << c.target;
    EXPECT_EQ(*grid, c.grid) << c.width << "x" << c.height << " at " << c.target;
  }
}

TEST(CharGrid, LabelsWriteNumbersInSignPlaceForm) {
  const GridLabels labels = gridLabels({21, 30, 22});
  EXPECT_EQ(labels.numChar, "文字数： 30 文字／行");
  EXPECT_EQ(labels.numLine, "行　数： 22 行");
  EXPECT_EQ(labels.useWidth, "有効幅(pixel)： 630");
  EXPECT_EQ(labels.useHeight, "有効高(pixel)： 462");
  EXPECT_EQ(gridLabels({100, 10, 0}).numLine, "行　数： 0 行");
  EXPECT_EQ(gridLabels({100, 10, 0}).useHeight, "有効高(pixel)： 0");
}

TEST(CharGrid, MarkedAreaScalesTheThumbnailInSinglePrecision) {
  EXPECT_EQ(markedArea({21, 30, 22}, 640, 480, {8415, 6311}), (TwipsSize{8283, 6074}));
  EXPECT_EQ(markedArea({64, 10, 7}, 640, 480, {8415, 6311}), (TwipsSize{8415, 5890}));
  EXPECT_EQ(markedArea({100, 10, 0}, 1000, 50, {8415, 420}), (TwipsSize{8415, 0}));
  // 162 / 170 x 8415 is 8018.99... exactly, 8019 in single precision.
  EXPECT_EQ(markedArea({9, 18, 11}, 170, 100, {8415, 4950}).width, 8019);
  // Whole multiples of the cell: the area covers the thumbnail exactly.
  EXPECT_EQ(markedArea({10, 30, 20}, 300, 200, {8415, 5610}), (TwipsSize{8415, 5610}));
}

TEST(CharGrid, TargetTextsAgainstA640By480Picture) {
  const struct {
    const char* text;
    bool valid;
    int cellPixel;  // of the grid computed for a valid text
  } cases[] = {
      {"9", false, 0},
      {"121", false, 0},
      {"-20", false, 0},
      {"abc", false, 0},
      {"", false, 0},
      {"10", true, 64},
      {"120", true, 5},
      {"10.9", true, 64},
      {"15abc", true, 42},
      {" 30", true, 21},
      {"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    const double target = targetOf(c.text);
    EXPECT_EQ(isValidTarget(target, 640, 480), c.valid) << '"' << c.text << '"';
    if (c.valid) {
      EXPECT_EQ(charGridFor(target, 640, 480)->CellPixel, c.cellPixel) << c.text;
    }
  }
}

TEST(CharGrid, TargetMayNotExceedThePictureWidth) {
  EXPECT_FALSE(isValidTarget(60, 50, 50));
  EXPECT_TRUE(isValidTarget(50, 50, 50));
  EXPECT_TRUE(isValidTarget(100, 100, 80));
  EXPECT_FALSE(isValidTarget(10, 9, 80));
}

TEST(CharGrid, GridsBeyondSixteenBitsAreRefused) {
  // 400000 pixel rows: 100-pixel cells give 4000 lines, 8-pixel cells 50000.
  EXPECT_TRUE(isValidTarget(10, 1000, 400000));
  EXPECT_FALSE(isValidTarget(120, 1000, 400000));
  EXPECT_TRUE(isValidTarget(10, 10, 32767));
  EXPECT_FALSE(isValidTarget(10, 10, 32768));
  // Used sizes beyond 16 bits are fine as long as the counts fit.
  const auto tall = charGridFor(10, 100, 40000);
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->usedHeight(), 40000);
  EXPECT_EQ(gridLabels(*tall).useHeight, "有効高(pixel)： 40000");
  // A cell side of 40000 pixels does not fit.
  EXPECT_FALSE(charGridFor(10, 400000, 100));
}

TEST(Thumbnail, FitsTheSquareKeepingTheAspect) {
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

TEST(PictureIntake, PictureNameIsTheTextAfterTheLastSeparator) {
  EXPECT_EQ(pictureName("/home/me/pics/cat.jpg"), "cat.jpg");
  EXPECT_EQ(pictureName("cat.jpg"), "cat.jpg");
  EXPECT_EQ(pictureName("/pics/写真 1.JPG"), "写真 1.JPG");
  // A backslash is an ordinary character of a file name here.
  EXPECT_EQ(pictureName("/pics/C:\\old\\cat.jpg"), "C:\\old\\cat.jpg");
}

TEST(PictureIntake, ExtensionIsTheLastCharactersLowerCased) {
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

TEST(PictureIntake, DropTestsRunInOrder) {
  using V = DropVerdict;
  EXPECT_EQ(judgeDrop(0, {"/p/a.jpg"}), V::WrongMode);
  EXPECT_EQ(judgeDrop(0, {}), V::WrongMode);
  EXPECT_EQ(judgeDrop(1, {}), V::NotOneFile);
  EXPECT_EQ(judgeDrop(2, {"/p/a.jpg", "/p/b.jpg"}), V::NotOneFile);
  EXPECT_EQ(judgeDrop(1, {"/p/a.tif"}), V::NotPicture);
  EXPECT_EQ(judgeDrop(1, {"/p/a.jpg"}), V::Load);
  EXPECT_EQ(judgeDrop(2, {"/p/A.GIF"}), V::Load);
}

TEST(PictureIntake, PicturesThatCannotHoldAGridAreRefused) {
  EXPECT_EQ(judgePicture(9, 100), PictureFit::TooNarrow);
  EXPECT_EQ(judgePicture(10, 10), PictureFit::Usable);
  EXPECT_EQ(judgePicture(10, 32767), PictureFit::Usable);
  EXPECT_EQ(judgePicture(10, 32768), PictureFit::TooTall);
  EXPECT_EQ(judgePicture(100, 40000), PictureFit::Usable);
  EXPECT_EQ(judgePicture(32767, 1), PictureFit::Usable);
  EXPECT_EQ(judgePicture(40000, 100), PictureFit::Usable);
  EXPECT_EQ(judgePicture(400000, 100), PictureFit::TooWide);
}

TEST(PictureIntake, SizeLabels) {
  EXPECT_EQ(pictureWidthLabel(640), "画像幅(pixel)： 640");
  EXPECT_EQ(pictureHeightLabel(480), "画像高(pixel)： 480");
}

}  // namespace
}  // namespace zenbrio
