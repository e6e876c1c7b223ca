/*
 * Holds grey pictures as rows of floats and compares two of them by SSIM. ssim blurs both
 * pictures, their squares and their product, and reads local means, variances and covariance from
 * the results. Each blur builds one kernel and applies it along x, then along y. The functions
 * return new pictures and leave their inputs unchanged.
 */
#pragma once

// Grey pictures of values from 0 (black) to 1 (white), their Gaussian blur and their SSIM, for
// the quality benchmark.
#include <algorithm>
#include <cmath>
#include <vector>

namespace zenbrio::bench {

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<float> values;

  GreyImage(int w, int h, float fill = 1.f)
      : width(w), height(h), values(static_cast<std::size_t>(w) * h, fill) {}
  // Row by row without a bounds check: in a picture 4 wide, (1, 2) is element 9.
  float& at(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
  float at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};

// Sigma must be above 0. The radius is 3 sigma rounded up, so 1.5 gives 5 and a kernel of 11
// weights.
inline std::vector<float> gaussianKernel(double sigma) {
  const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
  std::vector<float> kernel;
  double sum = 0;
  for (int d = -radius; d <= radius; ++d) {
    const double w = std::exp(-d * d / (2 * sigma * sigma));
    kernel.push_back(static_cast<float>(w));
    sum += w;
  }
  // Scaled to sum to 1, so that a flat area keeps its value when blurred.
  for (float& w : kernel) w = static_cast<float>(w / sum);
  return kernel;
}

// One pass along x (or along y when `vertical`), the edges repeated outwards.
inline GreyImage blurPass(const GreyImage& in, const std::vector<float>& kernel, bool vertical) {
  GreyImage out(in.width, in.height, 0.f);
  const int radius = static_cast<int>(kernel.size() / 2);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      float sum = 0;
      for (int d = -radius; d <= radius; ++d) {
        // Clamping makes a tap beyond the edge read the edge pixel, so the weights still sum to 1
        // there.
        const int sx = vertical ? x : std::clamp(x + d, 0, in.width - 1);
        const int sy = vertical ? std::clamp(y + d, 0, in.height - 1) : y;
        sum += kernel[static_cast<std::size_t>(d + radius)] * in.at(sx, sy);
      }
      out.at(x, y) = sum;
    }
  return out;
}

// Two passes equal the full square window at less cost: 22 taps per pixel instead of 121 for sigma
// 1.5.
inline GreyImage gaussianBlur(const GreyImage& in, double sigma) {
  const std::vector<float> kernel = gaussianKernel(sigma);
  return blurPass(blurPass(in, kernel, false), kernel, true);
}

// Both pictures must have the same size, as the loop runs over the values of a.
inline GreyImage product(const GreyImage& a, const GreyImage& b) {
  GreyImage out(a.width, a.height);
  for (std::size_t i = 0; i < a.values.size(); ++i) out.values[i] = a.values[i] * b.values[i];
  return out;
}

// Mean SSIM with the usual 11 x 11 Gaussian window of sigma 1.5 and constants for values 0..1.
inline double ssim(const GreyImage& x, const GreyImage& y) {
  constexpr double c1 = 0.01 * 0.01, c2 = 0.03 * 0.03, sigma = 1.5;
  const GreyImage mx = gaussianBlur(x, sigma), my = gaussianBlur(y, sigma);
  const GreyImage xx = gaussianBlur(product(x, x), sigma), yy = gaussianBlur(product(y, y), sigma);
  const GreyImage xy = gaussianBlur(product(x, y), sigma);
  double sum = 0;
  for (std::size_t i = 0; i < x.values.size(); ++i) {
    const double a = mx.values[i], b = my.values[i];
    // Variance is the mean of the squares less the square of the mean; covariance follows the same
    // way.
    const double va = xx.values[i] - a * a, vb = yy.values[i] - b * b, cov = xy.values[i] - a * b;
    // c1 and c2 keep the divisor from vanishing where both pictures are black or flat.
    sum += (2 * a * b + c1) * (2 * cov + c2) / ((a * a + b * b + c1) * (va + vb + c2));
  }
  return sum / static_cast<double>(x.values.size());
}

}  // namespace zenbrio::bench
