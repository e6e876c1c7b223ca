#include "core/shape/gaussian_blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "core/conversion/parallel_shares.h"

namespace zenbrio {

namespace {

std::size_t unsign(int value) {
  return static_cast<std::size_t>(value);
}

}  // namespace

GaussianBlur::GaussianBlur(double sigma, int threads) : threads_(threads) {
  const int radius = std::max(1, static_cast<int>(std::ceil(2.0 * sigma)));
  double sum = 0;
  for (int d = -radius; d <= radius; ++d) {
    const double w = sigma > 0 ? std::exp(-d * d / (2 * sigma * sigma)) : (d == 0 ? 1 : 0);
    kernel_.push_back(static_cast<float>(w));
    sum += w;
  }
  for (float& w : kernel_) w = static_cast<float>(w / sum);
}

void GaussianBlur::apply(float* values, int width, int height) const {
  blur(values, width, height, false, nullptr);
}

void GaussianBlur::apply(float* values, int width, int height, float* room) const {
  blur(values, width, height, false, room);
}

void GaussianBlur::applyMean(float* values, int width, int height) const {
  blur(values, width, height, true, nullptr);
}

// The sum of the weights that fall within a run of `count` values, at each place along it.
std::vector<float> GaussianBlur::weightsWithin(int count) const {
  std::vector<float> sums(unsign(count), 0.f);
  const int r = radius();
  for (int d = -r; d <= r; ++d)
    for (int a = std::max(0, -d); a < std::min(count, count - d); ++a) sums[unsign(a)] += weight(d);
  return sums;
}

// Along each line, then down the columns a whole line at a time, so that the inner loops run
// over consecutive values. Each line is cleared where it is summed, on its own thread.
void GaussianBlur::blur(float* values, int width, int height, bool mean, float* room) const {
  const int most = width * height >= LargeGrid ? threads_ : 1;
  const int r = radius();
  // Room for the pass along the lines, unless the caller gives it: on the stack for the grids of
  // a cell, which are many.
  constexpr int SmallGrid = 1024;
  float small[SmallGrid];
  std::unique_ptr<float[]> large;
  const std::size_t size = unsign(width) * unsign(height);
  if (!room && size > SmallGrid) large.reset(new float[size]);  // not cleared: each line is
  float* const across = room ? room : size > SmallGrid ? large.get() : small;
  inShares(height, most, [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      const float* __restrict in = values + static_cast<std::ptrdiff_t>(y) * width;
      float* __restrict out = across + static_cast<std::ptrdiff_t>(y) * width;
      std::fill(out, out + width, 0.f);
      for (int d = -r; d <= r; ++d) {
        const float w = weight(d);
        const int end = std::min(width, width - d);
        for (int x = std::max(0, -d); x < end; ++x) out[x] += w * in[x + d];
      }
    }
  });
  if (mean) {
    const std::vector<float> within = weightsWithin(width);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        across[unsign(y) * unsign(width) + unsign(x)] /= within[unsign(x)];
  }
  const std::vector<float> within = mean ? weightsWithin(height) : std::vector<float>();
  inShares(height, most, [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      float* __restrict out = values + static_cast<std::ptrdiff_t>(y) * width;
      std::fill(out, out + width, 0.f);
      for (int d = std::max(-r, -y); d <= std::min(r, height - 1 - y); ++d) {
        const float w = weight(d);
        const float* __restrict in = across + static_cast<std::ptrdiff_t>(y + d) * width;
        for (int x = 0; x < width; ++x) out[x] += w * in[x];
      }
      if (mean)
        for (int x = 0; x < width; ++x) out[x] /= within[unsign(y)];
    }
  });
}

}  // namespace zenbrio
