#pragma once

#include <cstddef>
#include <cstdint>

namespace zenbrio {

// A read-only view of decoded pixels, 32 bits each laid out as 0xAARRGGBB, rows `stride`
// pixels apart. The platform fills it from its own picture type; the core only reads it.
struct PixelView {
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
  const uint32_t* pixels = nullptr;

  uint32_t at(int x, int y) const { return pixels[y * stride + x]; }
};

// The `count` rows of `picture` from row `top`.
inline PixelView rowsOf(const PixelView& picture, int top, int count) {
  return {.width = picture.width,
          .height = count,
          .stride = picture.stride,
          .pixels = picture.pixels + std::ptrdiff_t{top} * picture.stride};
}

inline int redOf(uint32_t pixel) {
  return static_cast<int>((pixel >> 16) & 0xff);
}
inline int greenOf(uint32_t pixel) {
  return static_cast<int>((pixel >> 8) & 0xff);
}
inline int blueOf(uint32_t pixel) {
  return static_cast<int>(pixel & 0xff);
}

}  // namespace zenbrio
