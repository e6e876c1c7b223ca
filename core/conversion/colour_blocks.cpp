#include "core/conversion/colour_blocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>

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

// A block's component from the mean, 0 to 255, of its 8-bit values.
float componentOfMean(double mean, ColourSpace space, const float* linear) {
  return space == ColourSpace::Encoded ? static_cast<float>(mean / 255)
                                       : linearOfMean(mean, linear);
}

// Adds the bytes (blue, green, red, alpha of each pixel) of `Rows` pixel rows of `count` pixels
// into 16-bit sums down each column, or with `First` writes them. On x86-64 four pixels of each
// row at a time, the rows added together before the sums are read and written, and each row
// read straight along, as the hardware fetches ahead best.
template <int Rows, bool First>
void addRowBytes(const uint32_t* pixels, std::ptrdiff_t stride, int count, uint16_t* columns) {
  int x = 0;
#if defined(__x86_64__)
  const __m128i zero = _mm_setzero_si128();
  for (; x + 4 <= count; x += 4) {
    __m128i low = zero, high = zero;
    for (int y = 0; y < Rows; ++y) {
      const __m128i four =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + y * stride + x));
      low = _mm_add_epi16(low, _mm_unpacklo_epi8(four, zero));
      high = _mm_add_epi16(high, _mm_unpackhi_epi8(four, zero));
    }
    __m128i* at = reinterpret_cast<__m128i*>(columns + std::ptrdiff_t{4} * x);
    if (!First) {
      low = _mm_add_epi16(low, _mm_loadu_si128(at));
      high = _mm_add_epi16(high, _mm_loadu_si128(at + 1));
    }
    _mm_storeu_si128(at, low);
    _mm_storeu_si128(at + 1, high);
  }
#endif
  for (; x < count; ++x)
    for (int k = 0; k < 4; ++k) {
      uint16_t* sum = columns + std::ptrdiff_t{4} * x + k;
      if (First) *sum = 0;
      for (int y = 0; y < Rows; ++y)
        *sum = static_cast<uint16_t>(*sum + ((pixels[y * stride + x] >> (8 * k)) & 0xFFu));
    }
}

// The bytes of `rows` pixel rows of `count` pixels summed down each column into 16-bit sums,
// which they overwrite: up to eight rows in one go, a block row of small cells whole.
void sumColumns(const uint32_t* pixels, std::ptrdiff_t stride, int rows, int count,
                uint16_t* columns) {
  constexpr void (*First[])(const uint32_t*, std::ptrdiff_t, int, uint16_t*) = {
      addRowBytes<1, true>, addRowBytes<2, true>, addRowBytes<3, true>, addRowBytes<4, true>,
      addRowBytes<5, true>, addRowBytes<6, true>, addRowBytes<7, true>, addRowBytes<8, true>};
  constexpr void (*More[])(const uint32_t*, std::ptrdiff_t, int, uint16_t*) = {
      addRowBytes<1, false>, addRowBytes<2, false>, addRowBytes<3, false>, addRowBytes<4, false>,
      addRowBytes<5, false>, addRowBytes<6, false>, addRowBytes<7, false>, addRowBytes<8, false>};
  for (int y = 0; y < rows;) {
    const int some = std::min(rows - y, 8);
    (y == 0 ? First : More)[some - 1](pixels + y * stride, stride, count, columns);
    y += some;
  }
}

// Adds `count` columns' sums (blue, green, red and alpha, 16 bits each) into a block's red,
// green and blue, or with `first` writes them. On x86-64 two columns at a time, widened to 32
// bits, and the last alone.
void addColumns(const uint16_t* columns, int count, bool first, uint64_t* block) {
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
  if (x < count) {
    const __m128i one =
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(columns + std::ptrdiff_t{4} * x));
    sums = _mm_add_epi32(sums, _mm_unpacklo_epi16(one, zero));
    ++x;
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
  block[0] = (first ? 0 : block[0]) + red;
  block[1] = (first ? 0 : block[1]) + green;
  block[2] = (first ? 0 : block[2]) + blue;
}

#if defined(__x86_64__)
// Whether a block's part of `rows` rows, `columns` wide, sums to within 16 bits.
constexpr bool fitsNarrow(int rows, int columns) {
  return rows * columns <= 0xFFFF / 255;
}

// Turns `count` columns' 16-bit sums into running sums along the row, four columns at a time,
// each lane wrapping at 16 bits: the sum of a run of columns is then the difference of two
// running sums, exact where it fits 16 bits.
void runColumns(uint16_t* columns, int count) {
  __m128i carry = _mm_setzero_si128();  // the running sums so far, in both halves
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    __m128i* at = reinterpret_cast<__m128i*>(columns + std::ptrdiff_t{4} * x);
    __m128i low = _mm_loadu_si128(at), high = _mm_loadu_si128(at + 1);
    low = _mm_add_epi16(low, _mm_slli_si128(low, 8));
    high = _mm_add_epi16(high, _mm_slli_si128(high, 8));
    low = _mm_add_epi16(low, carry);
    high = _mm_add_epi16(high, _mm_unpackhi_epi64(low, low));
    _mm_storeu_si128(at, low);
    _mm_storeu_si128(at + 1, high);
    carry = _mm_unpackhi_epi64(high, high);
  }
  for (; x < count; ++x) {  // the low half of the carry alone counts from here on
    __m128i* at = reinterpret_cast<__m128i*>(columns + std::ptrdiff_t{4} * x);
    carry = _mm_add_epi16(_mm_loadl_epi64(at), carry);
    _mm_storel_epi64(at, carry);
  }
}

// Adds the blocks of a row of `cells` cells, `starts` the columns where each of a cell's
// `side` blocks starts within it, from running sums that each block's part fits in 16 bits;
// with `first` writes them. The blocks tile the row, so each one's sum is its last column's
// running sum less the block's before it.
void addRunningBlocks(const uint16_t* running, int cells, int cellPixel, int side,
                      const int* starts, int blockStride, bool first, uint64_t* blocks) {
  const __m128i zero = _mm_setzero_si128();
  __m128i before = zero;
  alignas(16) uint32_t lanes[4];  // blue, green, red, alpha
  for (int j = 0; j < cells; ++j) {
    const uint16_t* cell = running + std::ptrdiff_t{4} * j * cellPixel;
    uint64_t* block = blocks + std::ptrdiff_t{3} * j * blockStride;
    for (int bx = 0; bx < side; ++bx, block += 3) {
      const __m128i after = _mm_loadl_epi64(
          reinterpret_cast<const __m128i*>(cell + std::ptrdiff_t{4} * (starts[bx + 1] - 1)));
      _mm_store_si128(reinterpret_cast<__m128i*>(lanes),
                      _mm_unpacklo_epi16(_mm_sub_epi16(after, before), zero));
      before = after;
      block[0] = (first ? 0 : block[0]) + lanes[2];
      block[1] = (first ? 0 : block[1]) + lanes[1];
      block[2] = (first ? 0 : block[2]) + lanes[0];
    }
  }
}
#endif

// Rows of a block that 16-bit column sums hold without overflow.
constexpr int ColumnRows = 257;

}  // namespace

CellColourBlocks::CellColourBlocks(const CharGrid& grid, ColourSpace space)
    : grid_(grid),
      blocks_(grid.CellPixel, affordableSide(grid.NumChar * grid.NumLine)),
      space_(space) {
  for (int v = 0; v < 256; ++v) linear_.push_back(linearOf(v));
  brightness_.resize(static_cast<std::size_t>(grid.NumChar));
  const std::size_t line = static_cast<std::size_t>(grid.NumChar) * blocks_.count() * 3;
  sums_.resize(line);
  makeTables();
  if (compact_)
    sums16_.resize(line * static_cast<std::size_t>(grid.NumLine));
  else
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
  const int lastRow = std::min(firstRow + rows.height, c);
  // Each block row's pixel rows summed down each column first, a few rows at a time, then each
  // block's columns across.
  columns_.resize(static_cast<std::size_t>(width) * 4);
  std::array<int, MaxLayoutSide + 1> starts{};
  int widest = 0;
  for (int bx = 0; bx <= side; ++bx) {
    starts[static_cast<std::size_t>(bx)] = blockStart(bx, side, c);
    if (bx > 0) widest = std::max(widest, starts[bx] - starts[bx - 1]);
  }
  for (int by = 0; by < side; ++by)
    for (int top = std::max(blockStart(by, side, c), firstRow),
             bottom = std::min(blockStart(by + 1, side, c), lastRow);
         top < bottom;) {
      // A block row's first rows write its blocks' sums, the rest add to them.
      const bool first = top == blockStart(by, side, c);
      const int count = std::min(bottom - top, ColumnRows);
      sumColumns(rows.pixels + std::ptrdiff_t{top - firstRow} * rows.stride, rows.stride, count,
                 width, columns_.data());
      top += count;
      uint64_t* const blockRow = sums_.data() + static_cast<std::ptrdiff_t>(by) * side * 3;
#if defined(__x86_64__)
      // Where a block's part of these rows fits 16 bits, its sum is a difference of two.
      if (fitsNarrow(count, widest)) {
        runColumns(columns_.data(), width);
        addRunningBlocks(columns_.data(), grid_.NumChar, c, side, starts.data(), n, first,
                         blockRow);
        continue;
      }
#endif
      for (int j = 0; j < grid_.NumChar; ++j) {
        uint64_t* block = blockRow + static_cast<std::ptrdiff_t>(j) * n * 3;
        const uint16_t* cell = columns_.data() + 4 * static_cast<std::ptrdiff_t>(j) * c;
        for (int bx = 0; bx < side; ++bx, block += 3)
          addColumns(cell + 4 * static_cast<std::ptrdiff_t>(starts[bx]),
                     starts[bx + 1] - starts[bx], first, block);
      }
    }
  if (lastRow == c) writeLine(line);
}

float CellColourBlocks::componentOf(uint64_t sum, double pixels) const {
  return componentOfMean(static_cast<double>(sum) / pixels, space_, linear_.data());
}

// A block's component for every sum its pixels can make, for each size of block, where the
// grid has more blocks than the tables have values: each is then a look-up.
void CellColourBlocks::makeTables() {
  const std::size_t n = static_cast<std::size_t>(blocks_.count());
  const double area = double(grid_.CellPixel) * grid_.CellPixel;
  struct Size {
    std::size_t start;
    double pixels;  // as the mean divides by it
  };
  std::map<int64_t, Size> sizes;  // by a block's pixel count
  std::size_t values = 0;
  int64_t largest = 0;
  for (std::size_t b = 0; b < n; ++b) {
    const int64_t count = std::llround(blocks_.weight[b] * area);
    largest = std::max(largest, count);
    const auto [size, added] =
        sizes.try_emplace(count, Size{values, std::max(blocks_.weight[b] * area, 1.0)});
    if (added) values += static_cast<std::size_t>(count) * 255 + 1;
    tableOf_.push_back(size->second.start);
  }
  const std::size_t components =
      static_cast<std::size_t>(grid_.NumChar) * static_cast<std::size_t>(grid_.NumLine) * n * 3;
  if (values > components) {
    tableOf_.clear();
    return;
  }
  tables_.resize(values);
  for (const auto& [count, size] : sizes) {
    float* const table = tables_.data() + size.start;
    const std::size_t sums = static_cast<std::size_t>(count) * 255 + 1;
    for (std::size_t sum = 0; sum < sums; ++sum)
      table[sum] = componentOfMean(static_cast<double>(sum) / size.pixels, space_, linear_.data());
  }
  compact_ = space_ != ColourSpace::OkLab && largest * 255 <= 0xFFFF;
}

// Each block's mean colour of the line, from the 8-bit values as they are stored: the mean of a
// block is then taken into linear light (or OKLab), which beside the mean of each pixel's
// linear light differs only where a block is itself uneven, and costs a look-up a block rather
// than three a pixel. Each cell's brightness is kept too.
void CellColourBlocks::writeLine(int line) {
  const std::size_t n = static_cast<std::size_t>(blocks_.count());
  const std::size_t first = static_cast<std::size_t>(line) * sums_.size();
  const uint64_t* sum = sums_.data();
  std::size_t k = 0;
  if (compact_) {
    // One pass for both: each block's sums as they are kept, and its cell's brightness.
    uint16_t* kept = sums16_.data() + first;
    for (uint64_t& cell : brightness_) {
      uint64_t bright = 0;
      for (std::size_t end = k + 3 * n; k < end; ++k) {
        bright += sum[k];
        kept[k] = static_cast<uint16_t>(sum[k]);
      }
      cell = bright;
    }
    return;
  }
  for (uint64_t& cell : brightness_) {
    cell = 0;
    for (std::size_t b = 0; b < n; ++b, k += 3) cell += sum[k] + sum[k + 1] + sum[k + 2];
  }
  const double area = double(grid_.CellPixel) * grid_.CellPixel;
  for (k = 0; k < sums_.size(); k += 3) {
    const std::size_t b = k / 3 % n;
    Triple colour;
    if (!tables_.empty()) {
      const float* table = tables_.data() + tableOf_[b];
      colour = {table[sum[k]], table[sum[k + 1]], table[sum[k + 2]]};
    } else {
      const double pixels = std::max(blocks_.weight[b] * area, 1.0);
      colour = {componentOf(sum[k], pixels), componentOf(sum[k + 1], pixels),
                componentOf(sum[k + 2], pixels)};
    }
    if (space_ == ColourSpace::OkLab) colour = okLabOf(colour);
    values_[first + k] = colour.x;
    values_[first + k + 1] = colour.y;
    values_[first + k + 2] = colour.z;
  }
}

void CellColourBlocks::coloursOf(std::size_t cell, float* out) const {
  const std::size_t n = static_cast<std::size_t>(blocks_.count());
  const std::size_t first = cell * n * 3;
  if (!compact_) {
    std::copy_n(values_.begin() + static_cast<std::ptrdiff_t>(first), n * 3, out);
    return;
  }
  const uint16_t* sum = sums16_.data() + first;
  for (std::size_t b = 0; b < n; ++b, sum += 3, out += 3) {
    const float* table = tables_.data() + tableOf_[b];
    out[0] = table[sum[0]];
    out[1] = table[sum[1]];
    out[2] = table[sum[2]];
  }
}

}  // namespace zenbrio
