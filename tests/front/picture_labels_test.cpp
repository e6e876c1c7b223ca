/*
 * Pins the exact Japanese label texts, full-width signs included, made from grid and picture
 * sizes.
 */
#include "front/picture_labels.h"

#include <gtest/gtest.h>

namespace zenbrio {
namespace {

TEST(PictureLabels, GridLabelsWriteNumbersInSignPlaceForm) {
  const GridLabels labels = gridLabels({21, 30, 22});
  EXPECT_EQ(labels.numChar, "文字数： 30 文字／行");
  EXPECT_EQ(labels.numLine, "行　数： 22 行");
  // Used sizes are the cell side times the counts: 21 x 30 = 630 across, 21 x 22 = 462 down.
  EXPECT_EQ(labels.useWidth, "有効幅(pixel)： 630");
  EXPECT_EQ(labels.useHeight, "有効高(pixel)： 462");
  // A grid without lines still gets its labels, with 0 written out.
  EXPECT_EQ(gridLabels({100, 10, 0}).numLine, "行　数： 0 行");
  EXPECT_EQ(gridLabels({100, 10, 0}).useHeight, "有効高(pixel)： 0");
  // Used sizes beyond 16 bits are shown whole.
  EXPECT_EQ(gridLabels(*charGridFor(10, 100, 40000)).useHeight, "有効高(pixel)： 40000");
}

TEST(PictureLabels, SizeLabels) {
  EXPECT_EQ(pictureWidthLabel(640), "画像幅(pixel)： 640");
  EXPECT_EQ(pictureHeightLabel(480), "画像高(pixel)： 480");
}

}  // namespace
}  // namespace zenbrio
