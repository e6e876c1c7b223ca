#include "core/conversion/colour_blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/conversion/colour_space.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio {
namespace {

// sRGB's transfer from an 8-bit scale to linear light, as the standard writes it.
double linearLight(double encoded255) {
  const double v = encoded255 / 255;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Random colours, each byte at least `floor`'s, and random alpha bytes, which no sum may take
// in; a padded stride.
struct Noise {
  Noise(int w, int h, uint32_t floor = 0) : width(w), height(h), stride(w + 3) {
    std::mt19937 random(5);
    pixels.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
    for (uint32_t& pixel : pixels) pixel = static_cast<uint32_t>(random()) | floor;
  }
  PixelView view() const { return {width, height, stride, pixels.data()}; }
  int width, height, stride;
  std::vector<uint32_t> pixels;
};

// Every block's colour is its pixels' mean colour in the space, and every cell's brightness the
// sum of its pixels' red, green and blue: for a grid of many small cells, whose blocks are
// turned into colours by look-up, and for large cells, whose blocks are few and each worked
// out (of the largest, more pixels than a block's sum of a few rows holds in 16 bits), the line
// fed whole or in pieces of a few rows.
TEST(CellColourBlocks, EachBlockIsItsPixelsMeanAndEachCellItsBrightness) {
  struct Case {
    CharGrid grid;
    int piece;
    uint32_t floor = 0;  // light pictures fill the sums most
  };
  const Case cases[] = {{{13, 40, 30}, 13},        {{13, 41, 30}, 3}, {{11, 9, 2}, 11},
                        {{60, 1, 1}, 60},          {{60, 1, 1}, 7},   {{200, 2, 1}, 200, 0xE0E0E0},
                        {{200, 2, 1}, 9, 0xE0E0E0}};
  for (const Case& k : cases)
    for (const ColourSpace space :
         {ColourSpace::Encoded, ColourSpace::Linear, ColourSpace::OkLab}) {
      const std::string label = "cell " + std::to_string(k.grid.CellPixel) + ", pieces of " +
                                std::to_string(k.piece) + ", space " +
                                std::to_string(static_cast<int>(space));
      const Noise picture(k.grid.usedWidth() + 2, k.grid.usedHeight(), k.floor);
      CellColourBlocks blocks(k.grid, space);
      const CellBlocks& layout = blocks.blocks();
      const int c = k.grid.CellPixel, side = layout.side;
      std::vector<float> colours(static_cast<std::size_t>(layout.count()) * 3);
      for (int line = 0; line < k.grid.NumLine; ++line) {
        for (int top = 0; top < c; top += k.piece)
          blocks.addRows(line, top,
                         rowsOf(picture.view(), line * c + top, std::min(k.piece, c - top)));
        for (int j = 0; j < k.grid.NumChar; ++j) {
          uint64_t brightness = 0;
          blocks.coloursOf(static_cast<std::size_t>(line * k.grid.NumChar + j), colours.data());
          for (int by = 0; by < side; ++by)
            for (int bx = 0; bx < side; ++bx) {
              double sum[3] = {}, count = 0;
              for (int y = blockStart(by, side, c); y < blockStart(by + 1, side, c); ++y)
                for (int x = blockStart(bx, side, c); x < blockStart(bx + 1, side, c); ++x) {
                  const uint32_t p = picture.view().at(j * c + x, line * c + y);
                  sum[0] += redOf(p), sum[1] += greenOf(p), sum[2] += blueOf(p), ++count;
                  brightness += static_cast<uint64_t>(redOf(p) + greenOf(p) + blueOf(p));
                }
              Triple expected{static_cast<float>(sum[0] / count / 255),
                              static_cast<float>(sum[1] / count / 255),
                              static_cast<float>(sum[2] / count / 255)};
              if (space != ColourSpace::Encoded)
                expected = {static_cast<float>(linearLight(sum[0] / count)),
                            static_cast<float>(linearLight(sum[1] / count)),
                            static_cast<float>(linearLight(sum[2] / count))};
              if (space == ColourSpace::OkLab) expected = okLabOf(expected);
              const float* got = colours.data() + (by * side + bx) * 3;
              const float within = space == ColourSpace::Encoded  ? 1e-6f
                                   : space == ColourSpace::Linear ? 1e-5f
                                                                  : 1e-3f;
              ASSERT_NEAR(got[0], expected.x, within) << label << " cell " << j << " block " << bx;
              ASSERT_NEAR(got[1], expected.y, within) << label << " cell " << j << " block " << bx;
              ASSERT_NEAR(got[2], expected.z, within) << label << " cell " << j << " block " << bx;
            }
          ASSERT_EQ(blocks.lineBrightness()[static_cast<std::size_t>(j)], brightness) << label;
        }
      }
    }
}

}  // namespace
}  // namespace zenbrio
