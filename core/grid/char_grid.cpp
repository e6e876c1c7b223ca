/*
 * Fits square cells to a picture from a wanted number of characters per line, and refuses targets
 * that leave no usable grid.
 */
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

}  // namespace

double targetOf(std::string_view text) {
  return std::floor(numericValue(text));
}

std::optional<CharGrid> charGridFor(double target, int width, int height) {
  const double cell = std::floor(width / target);
  if (cell < 1 || !fitsInt16(cell)) return std::nullopt;
  // Rounding the cell down can give more characters than asked: width 1000 and target 120 give
  // 8-pixel cells and 125 characters.
  const double chars = std::floor(width / cell);
  const double lines = std::floor(height / cell);
  if (!fitsInt16(chars) || !fitsInt16(lines)) return std::nullopt;
  return CharGrid{.CellPixel = static_cast<int>(cell),
                  .NumChar = static_cast<int>(chars),
                  .NumLine = static_cast<int>(lines)};
}

bool isValidTarget(double target, int width, int height) {
  // Negating the whole range test also refuses a NaN target, which fails both comparisons.
  if (!(target >= MinTarget && target <= MaxTarget)) return false;
  if (static_cast<float>(target) > static_cast<float>(width)) return false;
  return charGridFor(target, width, height).has_value();
}

}  // namespace zenbrio
