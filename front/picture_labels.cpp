/*
 * Builds the Japanese size labels by joining fixed text to numbers formatted by signPlace; nothing
 * is kept between calls, so a changed grid needs its labels built again.
 */
#include "front/picture_labels.h"

#include "core/text/number_forms.h"

namespace zenbrio {

std::string pictureWidthLabel(int width) {
  return "画像幅(pixel)：" + signPlace(width);
}

std::string pictureHeightLabel(int height) {
  return "画像高(pixel)：" + signPlace(height);
}

GridLabels gridLabels(const CharGrid& grid) {
  return {.numChar = "文字数：" + signPlace(grid.NumChar) + " 文字／行",
          .numLine = "行　数：" + signPlace(grid.NumLine) + " 行",
          .useWidth = "有効幅(pixel)：" + signPlace(grid.usedWidth()),
          .useHeight = "有効高(pixel)：" + signPlace(grid.usedHeight())};
}

}  // namespace zenbrio
