#include "core/shape/glyph_texture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/conversion/parallel_shares.h"
#include "core/shape/gaussian_blur.h"

namespace zenbrio {

namespace {

constexpr int Side = MaxLayoutSide;

int around(int index) {
  return (index % Side + Side) % Side;
}

// The character among copies of itself, as in a field of one tone, so that the white between
// characters counts as much as the white within them: a field that repeats every cell, so
// everything is worked out on one cell whose edges wrap round.
class Texture {
 public:
  Texture(double blur, double window)
      : blur_(blur * Side, 1),
        span_(std::clamp(static_cast<int>(std::lround(window * Side)), 1, Side)) {}

  float of(const float* layout) const {
    float blurred[Side * Side], across[Side * Side];
    blurAlong(layout, across, 1, Side);
    blurAlong(across, blurred, Side, 1);
    float squares[Side * Side];
    for (int v = 0; v < Side * Side; ++v) squares[v] = blurred[v] * blurred[v];
    float sums[Side * Side], squareSums[Side * Side];
    windowSums(blurred, sums);
    windowSums(squares, squareSums);
    const double n = double(span_) * span_;
    double total = 0;
    for (int v = 0; v < Side * Side; ++v) {
      const double mean = sums[v] / n;
      total += std::max(0.0, squareSums[v] / n - mean * mean);
    }
    return static_cast<float>(total / (Side * Side));
  }

 private:
  // Blurs along one side: `step` between neighbours along it, `next` between its lines.
  void blurAlong(const float* in, float* out, int step, int next) const {
    const int r = blur_.radius();
    float line[3 * Side];
    for (int l = 0; l < Side; ++l) {
      for (int at = -Side; at < 2 * Side; ++at) line[at + Side] = in[l * next + around(at) * step];
      for (int at = 0; at < Side; ++at) {
        float sum = 0;
        for (int d = -r; d <= r; ++d) sum += blur_.weight(d) * line[at + d + Side];
        out[l * next + at * step] = sum;
      }
    }
  }

  // The sum of the window centred on each value.
  void windowSums(const float* in, float* out) const {
    float across[Side * Side];
    sumAlong(in, across, 1, Side);
    sumAlong(across, out, Side, 1);
  }

  void sumAlong(const float* in, float* out, int step, int next) const {
    const int first = -(span_ / 2);
    float line[3 * Side];
    for (int l = 0; l < Side; ++l) {
      for (int at = -Side; at < 2 * Side; ++at) line[at + Side] = in[l * next + around(at) * step];
      for (int at = 0; at < Side; ++at) {
        float sum = 0;
        for (int d = first; d < first + span_; ++d) sum += line[at + d + Side];
        out[l * next + at * step] = sum;
      }
    }
  }

  GaussianBlur blur_;
  int span_;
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
