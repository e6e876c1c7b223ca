#include "core/database/database_builder.h"

#include <cmath>
#include <utility>

namespace zenbrio {

namespace {

constexpr int Chunk = 8;

int inkOf(uint32_t pixel) {
  return redOf(pixel) == 0 ? 1 : 0;
}

// A fixed number of pixels at a time, which the compiler counts side by side.
int chunkInk(const uint32_t* pixels) {
  int ink = 0;
  for (int i = 0; i < Chunk; ++i) ink += inkOf(pixels[i]);
  return ink;
}

int rowInk(const uint32_t* row, int width) {
  int ink = 0;
  int x = 0;
  for (; x + Chunk <= width; x += Chunk) ink += chunkInk(row + x);
  for (; x < width; ++x) ink += inkOf(row[x]);
  return ink;
}

}  // namespace

int countInk(const PixelView& glyph) {
  int ink = 0;
  for (int y = 0; y < glyph.height; ++y)
    ink += rowInk(glyph.pixels + y * glyph.stride, glyph.width);
  return ink;
}

void resetInkRange(CharDataBase& dataBase) {
  dataBase.DotsMax = 0;
  dataBase.DotsMin = GlyphSide * GlyphSide;
}

void recordInk(CharDataBase& dataBase, int index, int ink) {
  // A glyph's ink never exceeds the canvas's 3025 pixels, so it fits the file's width.
  const auto dots = static_cast<int16_t>(ink);
  dataBase.CharDots[static_cast<std::size_t>(index)] = dots;
  if (dots > dataBase.DotsMax) dataBase.DotsMax = dots;
  if (dots < dataBase.DotsMin) dataBase.DotsMin = dots;
}

std::vector<int> progressPercents(int count) {
  std::vector<int> percents(count > 0 ? static_cast<std::size_t>(count) : 0, 0);
  const double hundredth = static_cast<double>(count) / 100.0;
  // From the top down, so that the smallest d of a glyph is the one that stays.
  for (int d = 100; d >= 1; --d) {
    const double index = std::floor(hundredth * d);
    if (index >= 0 && index < count) percents[static_cast<std::size_t>(index)] = d;
  }
  return percents;
}

namespace {

// A glyph's ink and its place in the list in one number, ink in the upper half. Compared with
// the ink bound of another key, it orders by ink alone.
int32_t keyOf(int16_t ink, int place) {
  return ink * 65536 + place;
}
int32_t inkBound(int32_t key) {
  return key & ~int32_t{0xFFFF};
}
int placeOf(int32_t key) {
  return key & 0xFFFF;
}
int16_t inkOfKey(int32_t key) {
  return static_cast<int16_t>(inkBound(key) / 65536);
}

// One pass of the exchange sort: the key at j is exchanged with every later key of less ink,
// in ascending order. The key at j is held aside meanwhile, which exchanges the same pairs.
void exchangePass(std::vector<int32_t>& keys, std::size_t j) {
  int32_t held = keys[j];
  int32_t bound = inkBound(held);
  for (std::size_t k = j + 1; k < keys.size(); ++k) {
    if (keys[k] < bound) [[unlikely]] {
      std::swap(held, keys[k]);
      bound = inkBound(held);
    }
  }
  keys[j] = held;
}

}  // namespace

CharDataBase sortByInk(CharDataBase dataBase) {
  const std::size_t count =
      dataBase.CharCount > 0 ? static_cast<std::size_t>(dataBase.CharCount) : 0;
  std::vector<int32_t> keys(count);
  for (std::size_t i = 0; i < count; ++i)
    keys[i] = keyOf(dataBase.CharDots[i], static_cast<int>(i));
  for (std::size_t j = 0; j + 1 < count; ++j) exchangePass(keys, j);
  std::vector<std::string> sorted(count);
  for (std::size_t i = 0; i < count; ++i)
    sorted[i] = std::move(dataBase.CharList[static_cast<std::size_t>(placeOf(keys[i]))]);
  for (std::size_t i = 0; i < count; ++i) {
    dataBase.CharList[i] = std::move(sorted[i]);
    dataBase.CharDots[i] = inkOfKey(keys[i]);
  }
  return dataBase;
}

}  // namespace zenbrio
