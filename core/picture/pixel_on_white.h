#pragma once

#include <cstdint>

namespace zenbrio {

// A colour with its alpha, laid on white paper as Qt's painter lays it: premultiplied and
// blended in eight bits, rounded as Qt rounds, so that a picture gives the same pixels here as
// through Qt's readers.
inline unsigned timesAlpha(unsigned channel, unsigned alpha) {
  const unsigned t = channel * alpha;
  return (t + (t >> 8) + 0x80) >> 8;
}

inline uint32_t pixelOnWhite(unsigned red, unsigned green, unsigned blue, unsigned alpha) {
  if (alpha == 0xFF) return 0xFF000000u | red << 16 | green << 8 | blue;
  if (alpha == 0) return 0xFFFFFFFFu;
  const unsigned paper = timesAlpha(0xFF, 0xFF - alpha);
  return 0xFF000000u | (timesAlpha(red, alpha) + paper) << 16 |
         (timesAlpha(green, alpha) + paper) << 8 | (timesAlpha(blue, alpha) + paper);
}

inline uint32_t pixelOnWhite(uint32_t argb) {
  return pixelOnWhite(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF, argb >> 24);
}

}  // namespace zenbrio
