#include "core/conversion/colour_blocks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "core/conversion/colour_space.h"
#include "core/conversion/darkness.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio {

namespace {

// A block's mean component, 0 to 255, in linear light: between two 8-bit values the table is
// taken as straight.
float linearOfMean(double mean, const float* linear) {
  const int below = std::clamp(static_cast<int>(mean), 0, 254);
  const float share = static_cast<float>(mean - below);
  return linear[below] + share * (linear[below + 1] - linear[below]);
}

// Adds one pixel row's bytes (blue, green, red, alpha of each pixel) into 16-bit column sums.
// On x86-64 four pixels at a time, their bytes widened to 16 bits.
void addRowBytes(const uint32_t* pixels, int count, uint16_t* columns) {
  int x = 0;
#if defined(__x86_64__)
  const __m128i zero = _mm_setzero_si128();
  for (; x + 4 <= count; x += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
    __m128i* at = reinterpret_cast<__m128i*>(columns + std::ptrdiff_t{4} * x);
    _mm_storeu_si128(at, _mm_add_epi16(_mm_loadu_si128(at), _mm_unpacklo_epi8(four, zero)));
    _mm_storeu_si128(at + 1, _mm_add_epi16(_mm_loadu_si128(at + 1), _mm_unpackhi_epi8(four, zero)));
  }
#endif
  for (; x < count; ++x)
    for (int k = 0; k < 4; ++k)
      columns[std::ptrdiff_t{4} * x + k] = static_cast<uint16_t>(
          columns[std::ptrdiff_t{4} * x + k] + ((pixels[x] >> (8 * k)) & 0xFFu));
}

// Adds `count` columns' sums (blue, green, red and alpha, 16 bits each) into a block's red,
// green and blue. On x86-64 two columns at a time, widened to 32 bits.
void addColumns(const uint16_t* columns, int count, uint64_t* block) {
  uint64_t blue = 0, green = 0, red = 0;
  int x = 0;
#if defined(__x86_64__)
  const __m128i zero = _mm_setzero_si128();
  __m128i sums = zero;  // blue, green, red, alpha
  for (; x + 2 <= count; x += 2) {
    const __m128i two =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + std::ptrdiff_t{4} * x));
    sums = _mm_add_epi32(
        sums, _mm_add_epi32(_mm_unpacklo_epi16(two, zero), _mm_unpackhi_epi16(two, zero)));
  }
  alignas(16) uint32_t lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sums);
  blue = lanes[0], green = lanes[1], red = lanes[2];
#endif
  for (; x < count; ++x) {
    blue += columns[std::ptrdiff_t{4} * x];
    green += columns[std::ptrdiff_t{4} * x + 1];
    red += columns[std::ptrdiff_t{4} * x + 2];
  }
  block[0] += red;
  block[1] += green;
  block[2] += blue;
}

// Rows of a block that 16-bit column sums hold without overflow.
constexpr int ColumnRows = 257;

}  // namespace

CellColourBlocks::CellColourBlocks(const CharGrid& grid, ColourSpace space)
    : grid_(grid),
      blocks_(grid.CellPixel, affordableSide(grid.NumChar * grid.NumLine)),
      space_(space) {
  for (int v = 0; v < 256; ++v) linear_.push_back(linearOf(v));
  const std::size_t line = static_cast<std::size_t>(grid.NumChar) * blocks_.count() * 3;
  sums_.resize(line);
  values_.resize(line * static_cast<std::size_t>(grid.NumLine));
}

void CellColourBlocks::addLine(int line, const PixelView& rows, CellBlockSums& darkness) {
  addRows(line, 0, rowsOf(rows, 0, grid_.CellPixel), darkness);
}

void CellColourBlocks::addLine(int line, const PixelView& rows) {
  addRows(line, 0, rowsOf(rows, 0, grid_.CellPixel));
}

void CellColourBlocks::addRows(int line, int firstRow, const PixelView& rows,
                               CellBlockSums& darkness) {
  addRows(line, firstRow, rows);
  if (firstRow + rows.height == grid_.CellPixel) writeDarkness(line, darkness);
}

void CellColourBlocks::writeDarkness(int line, CellBlockSums& darkness) const {
  const std::size_t n = static_cast<std::size_t>(blocks_.count());
  const double area = double(grid_.CellPixel) * grid_.CellPixel;
  for (std::size_t j = 0; j < static_cast<std::size_t>(grid_.NumChar); ++j) {
    int64_t* dark =
        darkness.of(static_cast<std::size_t>(line) * static_cast<std::size_t>(grid_.NumChar) + j);
    for (std::size_t b = 0; b < n; ++b) {
      const uint64_t* sum = sums_.data() + (j * n + b) * 3;
      const int64_t pixels = std::llround(blocks_.weight[b] * area);
      dark[b] =
          int64_t{BlackPixelDarkness} * pixels - static_cast<int64_t>(sum[0] + sum[1] + sum[2]);
    }
  }
}

void CellColourBlocks::addRows(int line, int firstRow, const PixelView& rows) {
  const int n = blocks_.count(), c = grid_.CellPixel, side = blocks_.side;
  const int width = grid_.NumChar * c;
  if (firstRow == 0) std::fill(sums_.begin(), sums_.end(), 0);
  const int lastRow = std::min(firstRow + rows.height, c);
  // Each block row's pixel rows summed down each column first, a few rows at a time, then each
  // block's columns across.
  columns_.resize(static_cast<std::size_t>(width) * 4);
  for (int by = 0; by < side; ++by)
    for (int top = std::max(blockStart(by, side, c), firstRow),
             bottom = std::min(blockStart(by + 1, side, c), lastRow);
         top < bottom;) {
      const int end = std::min(bottom, top + ColumnRows);
      std::fill(columns_.begin(), columns_.end(), 0);
      for (; top < end; ++top)
        addRowBytes(rows.pixels + std::ptrdiff_t{top - firstRow} * rows.stride, width,
                    columns_.data());
      for (int j = 0; j < grid_.NumChar; ++j) {
        uint64_t* block =
            sums_.data() +
            (static_cast<std::ptrdiff_t>(j) * n + static_cast<std::ptrdiff_t>(by) * side) * 3;
        for (int bx = 0; bx < side; ++bx, block += 3) {
          const int from = j * c + blockStart(bx, side, c);
          addColumns(columns_.data() + 4 * static_cast<std::ptrdiff_t>(from),
                     j * c + blockStart(bx + 1, side, c) - from, block);
        }
      }
    }
  if (lastRow == c) writeLine(line);
}

// Each block's mean colour of the line, from the 8-bit values as they are stored: the mean of a
// block is then taken into linear light (or OKLab), which beside the mean of each pixel's
// linear light differs only where a block is itself uneven, and costs a look-up a block rather
// than three a pixel.
void CellColourBlocks::writeLine(int line) {
  const int n = blocks_.count(), c = grid_.CellPixel;
  const double area = double(c) * c;
  float* out = values_.data() + static_cast<std::size_t>(line) * sums_.size();
  for (std::size_t k = 0; k < sums_.size(); k += 3) {
    const double pixels =
        std::max(blocks_.weight[(k / 3) % static_cast<std::size_t>(n)] * area, 1.0);
    const double mean[3] = {sums_[k] / pixels, sums_[k + 1] / pixels, sums_[k + 2] / pixels};
    Triple colour;
    if (space_ == ColourSpace::Encoded) {
      colour = {static_cast<float>(mean[0] / 255), static_cast<float>(mean[1] / 255),
                static_cast<float>(mean[2] / 255)};
    } else {
      colour = {linearOfMean(mean[0], linear_.data()), linearOfMean(mean[1], linear_.data()),
                linearOfMean(mean[2], linear_.data())};
      if (space_ == ColourSpace::OkLab) colour = okLabOf(colour);
    }
    out[k] = colour.x;
    out[k + 1] = colour.y;
    out[k + 2] = colour.z;
  }
}

}  // namespace zenbrio
