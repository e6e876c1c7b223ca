#include "core/shape/glyph_texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/conversion/parallel_shares.h"
#include "core/shape/gaussian_blur.h"

namespace zenbrio {

namespace {

constexpr int Side = MaxLayoutSide;

// A filter along one side of a cell whose edges wrap round: the weight of each offset 0 to
// Side - 1 ahead.
using RoundFilter = std::array<float, Side>;

int around(int index) {
  return (index % Side + Side) % Side;
}

// The character among copies of itself, as in a field of one tone, so that the white between
// characters counts as much as the white within them: a field that repeats every cell, so
// everything is worked out on one cell whose edges wrap round. The mean of the windows'
// variances is then the mean square of the blurred cell less the mean square of its windows'
// means, each a filter along both sides.
class Texture {
 public:
  Texture(double blur, double window) {
    const GaussianBlur spread(blur * Side, 1);
    const int r = spread.radius();
    blur_.fill(0.f);
    for (int d = -r; d <= r; ++d) blur_[static_cast<std::size_t>(around(d))] += spread.weight(d);
    const int span = std::clamp(static_cast<int>(std::lround(window * Side)), 1, Side);
    mean_.fill(0.f);
    for (int w = -(span / 2); w < span - span / 2; ++w)
      for (int k = 0; k < Side; ++k)
        mean_[static_cast<std::size_t>(around(w + k))] +=
            blur_[static_cast<std::size_t>(k)] / static_cast<float>(span);
  }

  float of(const float* layout) const {
    return static_cast<float>(meanSquare(layout, blur_) - meanSquare(layout, mean_));
  }

 private:
  // The mean square of the layout filtered by `filter` along both sides.
  static double meanSquare(const float* layout, const RoundFilter& filter) {
    float across[Side * Side], both[Side * Side];
    filterAlong(layout, across, filter, 1, Side);
    filterAlong(across, both, filter, Side, 1);
    double sum = 0;
    for (float v : both) sum += double{v} * v;
    return sum / (Side * Side);
  }

  // `step` between neighbours along the side, `next` between its lines.
  static void filterAlong(const float* in, float* out, const RoundFilter& filter, int step,
                          int next) {
    float line[2 * Side];
    for (int l = 0; l < Side; ++l) {
      for (int at = 0; at < Side; ++at) line[at] = line[at + Side] = in[l * next + at * step];
      for (int at = 0; at < Side; ++at) {
        float sum = 0;
        for (int k = 0; k < Side; ++k) sum += filter[static_cast<std::size_t>(k)] * line[at + k];
        out[l * next + at * step] = sum;
      }
    }
  }

  RoundFilter blur_;
  RoundFilter mean_;
};

}  // namespace

std::vector<float> glyphTextures(const GlyphLayouts& layouts, double blur, double window,
                                 int threads) {
  const Texture texture(blur, window);
  std::vector<float> textures(static_cast<std::size_t>(layouts.count()));
  inShares(layouts.count(), threads, [&](int from, int to) {
    for (int p = from; p < to; ++p)
      textures[static_cast<std::size_t>(p)] = texture.of(layouts.of(Side, p));
  });
  return textures;
}

}  // namespace zenbrio
