#pragma once

#include <cmath>

namespace zenbrio {

// Layouts are kept in twips; the screen works at 96 dots per inch, 15 twips to a pixel.
constexpr double TwipsPerPixel = 15.0;

inline int twipsToPixels(double twips) {
  return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

}  // namespace zenbrio
