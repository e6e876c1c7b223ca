#include "core/grid/char_grid.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/text/number_forms.h"

namespace zenbrio {

namespace {

bool fitsInt16(double value) {
  return value <= std::numeric_limits<int16_t>::max();
}

// floor(used / whole * thumbnail), each step in single precision.
int singleScaled(int used, int whole, int thumbnail) {
  const float share = static_cast<float>(used) / static_cast<float>(whole);
  return static_cast<int>(std::floor(share * static_cast<float>(thumbnail)));
}

}  // namespace

double targetOf(std::string_view text) {
  return std::floor(numericValue(text));
}

std::optional<CharGrid> charGridFor(double target, int width, int height) {
  const double cell = std::floor(width / target);
  if (cell < 1 || !fitsInt16(cell)) return std::nullopt;
  const double chars = std::floor(width / cell);
  const double lines = std::floor(height / cell);
  if (!fitsInt16(chars) || !fitsInt16(lines)) return std::nullopt;
  return CharGrid{.CellPixel = static_cast<int>(cell),
                  .NumChar = static_cast<int>(chars),
                  .NumLine = static_cast<int>(lines)};
}

bool isValidTarget(double target, int width, int height) {
  if (!(target >= MinTarget && target <= MaxTarget)) return false;
  if (static_cast<float>(target) > static_cast<float>(width)) return false;
  return charGridFor(target, width, height).has_value();
}

GridLabels gridLabels(const CharGrid& grid) {
  return {.numChar = "文字数：" + signPlace(grid.NumChar) + " 文字／行",
          .numLine = "行　数：" + signPlace(grid.NumLine) + " 行",
          .useWidth = "有効幅(pixel)：" + signPlace(grid.usedWidth()),
          .useHeight = "有効高(pixel)：" + signPlace(grid.usedHeight())};
}

TwipsSize markedArea(const CharGrid& grid, int width, int height, TwipsSize thumbnail) {
  return {.width = singleScaled(grid.usedWidth(), width, thumbnail.width),
          .height = singleScaled(grid.usedHeight(), height, thumbnail.height)};
}

}  // namespace zenbrio
