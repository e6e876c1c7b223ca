#include "core/grid/char_grid.h"

#include <gtest/gtest.h>

#include "core/picture/picture_intake.h"

namespace zenbrio {
namespace {

struct GridCase {
  int width;
  int height;
  int target;
  // In the order cell side, characters, lines: 640 / 30 gives 21, then 640 / 21 gives 30 and 480 /
  // 21 gives 22.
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
    // The target comes first here, although GridCase lists it third.
    const auto grid = charGridFor(c.target, c.width, c.height);
    ASSERT_TRUE(grid) << c.width << "x" << c.height << " at " << c.target;
    EXPECT_EQ(*grid, c.grid) << c.width << "x" << c.height << " at " << c.target;
  }
}

// Leading blanks and trailing letters are tolerated. The fraction of "10.9" is dropped before the
// division: 640 / 10.9 would give a cell of 58, not 64.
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
    // Only a valid target is sure to have a grid to dereference.
    if (c.valid) {
      EXPECT_EQ(charGridFor(target, 640, 480)->CellPixel, c.cellPixel) << c.text;
    }
  }
}

TEST(CharGrid, TargetMayNotExceedThePictureWidth) {
  EXPECT_FALSE(isValidTarget(60, 50, 50));
  EXPECT_TRUE(isValidTarget(50, 50, 50));
  EXPECT_TRUE(isValidTarget(100, 100, 80));
  // 10 is the lowest target, so a picture 9 pixels wide has none.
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
  // A cell side of 40000 pixels does not fit.
  EXPECT_FALSE(charGridFor(10, 400000, 100));
}

TEST(PictureIntake, PictureNameIsTheTextAfterTheLastSeparator) {
  EXPECT_EQ(pictureName("/home/me/pics/cat.jpg"), "cat.jpg");
  EXPECT_EQ(pictureName("cat.jpg"), "cat.jpg");
  EXPECT_EQ(pictureName("/pics/写真 1.JPG"), "写真 1.JPG");
  // A backslash is an ordinary character of a file name here.
  EXPECT_EQ(pictureName("/pics/C:\\old\\cat.jpg"), "C:\\old\\cat.jpg");
}

// The verdicts agree with the grid at the lowest target, 10. A picture 10 wide gets one-pixel
// cells, so 32768 rows are one line too many; at 100 wide the cells are 10 pixels and 40000 rows
// make only 4000 lines.
TEST(PictureIntake, PicturesThatCannotHoldAGridAreRefused) {
  EXPECT_EQ(judgePicture(9, 100), PictureFit::TooNarrow);
  EXPECT_EQ(judgePicture(10, 10), PictureFit::Usable);
  EXPECT_EQ(judgePicture(10, 32767), PictureFit::Usable);
  EXPECT_EQ(judgePicture(10, 32768), PictureFit::TooTall);
  EXPECT_EQ(judgePicture(100, 40000), PictureFit::Usable);
  EXPECT_EQ(judgePicture(32767, 1), PictureFit::Usable);
  EXPECT_EQ(judgePicture(40000, 100), PictureFit::Usable);
  // A tenth of this width is a cell side of 40000 pixels, beyond 16 bits.
  EXPECT_EQ(judgePicture(400000, 100), PictureFit::TooWide);
}

}  // namespace
}  // namespace zenbrio
