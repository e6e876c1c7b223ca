#pragma once

#include <cstdint>

namespace zenbrio {

// Three components of a colour, in whichever space the caller works in.
struct Triple {
  float x = 0, y = 0, z = 0;
};

// sRGB's transfer: an 8-bit component to its linear light, 0 to 1, and back, rounded and
// clamped to 0..255.
float linearOf(int encoded);
int encodedOf(float linear);

// OKLab of a linear sRGB colour, and back (which may leave the gamut).
Triple okLabOf(Triple linear);
Triple linearOfOkLab(Triple lab);

// An 0xRRGGBB colour in OKLab, and the squared distance of two colours there.
Triple okLabOf(uint32_t colour);
float squaredDistance(Triple a, Triple b);

}  // namespace zenbrio
