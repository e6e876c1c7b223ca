#include "core/conversion/colour_blocks.h"

#include <algorithm>
#include <cmath>

#include "core/conversion/colour_space.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio {

namespace {

// A block's mean component, 0 to 255, in linear light: between two 8-bit values the table is
// taken as straight.
float linearOfMean(double mean) {
  const int below = std::clamp(static_cast<int>(mean), 0, 254);
  const float share = static_cast<float>(mean - below);
  return linearOf(below) + share * (linearOf(below + 1) - linearOf(below));
}

// The red and blue of up to this many pixels are summed in one word, sixteen bits each.
constexpr int PackedRun = 256;

}  // namespace

CellColourBlocks::CellColourBlocks(const CharGrid& grid, ColourSpace space)
    : grid_(grid),
      blocks_(grid.CellPixel, affordableSide(grid.NumChar * grid.NumLine)),
      space_(space) {
  const std::size_t line = static_cast<std::size_t>(grid.NumChar) * blocks_.count() * 3;
  sums_.resize(line);
  values_.resize(line * static_cast<std::size_t>(grid.NumLine));
}

// Each block's mean colour of the line, from the 8-bit values as they are stored: the mean of a
// block is then taken into linear light (or OKLab), which beside the mean of each pixel's
// linear light differs only where a block is itself uneven, and costs a look-up a block rather
// than three a pixel.
void CellColourBlocks::addLine(int line, const PixelView& rows) {
  const int n = blocks_.count(), c = grid_.CellPixel;
  std::fill(sums_.begin(), sums_.end(), 0);
  const int side = blocks_.side;
  for (int dy = 0; dy < c; ++dy) {
    const uint32_t* pixel = rows.pixels + std::ptrdiff_t{dy} * rows.stride;
    const int rowBase = blocks_.blockOf[static_cast<std::size_t>(dy)] * side;
    for (int j = 0; j < grid_.NumChar; ++j, pixel += c) {
      uint64_t* block = sums_.data() + (static_cast<std::ptrdiff_t>(j) * n + rowBase) * 3;
      for (int bx = 0; bx < side; ++bx, block += 3) {
        const int to = blockStart(bx + 1, side, c);
        for (int dx = blockStart(bx, side, c); dx < to;) {
          const int end = std::min(to, dx + PackedRun);
          uint32_t redBlue = 0, green = 0;
          for (; dx < end; ++dx) {
            redBlue += pixel[dx] & 0x00FF00FFu;
            green += (pixel[dx] >> 8) & 0xFFu;
          }
          block[0] += redBlue >> 16;
          block[1] += green;
          block[2] += redBlue & 0xFFFFu;
        }
      }
    }
  }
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
      colour = {linearOfMean(mean[0]), linearOfMean(mean[1]), linearOfMean(mean[2])};
      if (space_ == ColourSpace::OkLab) colour = okLabOf(colour);
    }
    out[k] = colour.x;
    out[k + 1] = colour.y;
    out[k + 2] = colour.z;
  }
}

}  // namespace zenbrio
