#include "core/conversion/colour_blocks.h"

#include <algorithm>
#include <cmath>

#include "core/conversion/colour_space.h"

namespace zenbrio {

namespace {

// Sums are of 16-bit values: linear light keeps its dark end apart.
constexpr double Scale = 65535.0;

}  // namespace

CellColourBlocks::CellColourBlocks(const CharGrid& grid, ColourSpace space)
    : grid_(grid),
      blocks_(grid.CellPixel, affordableSide(grid.NumChar * grid.NumLine)),
      space_(space) {
  for (int v = 0; v < 256; ++v)
    table_.push_back(static_cast<uint32_t>(
        std::lround(Scale * (space == ColourSpace::Encoded ? v / 255.0 : linearOf(v)))));
  const std::size_t line = static_cast<std::size_t>(grid.NumChar) * blocks_.count() * 3;
  sums_.resize(line);
  values_.resize(line * static_cast<std::size_t>(grid.NumLine));
}

void CellColourBlocks::addLine(int line, const PixelView& rows) {
  const int n = blocks_.count(), c = grid_.CellPixel;
  std::fill(sums_.begin(), sums_.end(), 0);
  const int* const blockOf = blocks_.blockOf.data();
  const uint32_t* const table = table_.data();
  for (int dy = 0; dy < c; ++dy) {
    const uint32_t* pixel = rows.pixels + std::ptrdiff_t{dy} * rows.stride;
    const int rowBase = blocks_.blockOf[static_cast<std::size_t>(dy)] * blocks_.side;
    for (int j = 0; j < grid_.NumChar; ++j) {
      uint64_t* cell = sums_.data() + static_cast<std::ptrdiff_t>(j) * n * 3;
      for (int dx = 0; dx < c; ++dx) {
        uint64_t* block = cell + (rowBase + blockOf[dx]) * 3;
        const uint32_t p = pixel[dx];
        block[0] += table[(p >> 16) & 0xff];
        block[1] += table[(p >> 8) & 0xff];
        block[2] += table[p & 0xff];
      }
      pixel += c;
    }
  }
  const double area = double(c) * c;
  float* out = values_.data() + static_cast<std::size_t>(line) * sums_.size();
  for (std::size_t k = 0; k < sums_.size(); k += 3) {
    const double pixels = blocks_.weight[(k / 3) % static_cast<std::size_t>(n)] * area;
    const double divisor = Scale * std::max(pixels, 1.0);
    Triple colour{static_cast<float>(sums_[k] / divisor),
                  static_cast<float>(sums_[k + 1] / divisor),
                  static_cast<float>(sums_[k + 2] / divisor)};
    if (space_ == ColourSpace::OkLab) colour = okLabOf(colour);
    out[k] = colour.x;
    out[k + 1] = colour.y;
    out[k + 2] = colour.z;
  }
}

}  // namespace zenbrio
