#include "core/shape/gaussian_blur.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace zenbrio {
namespace {

struct Grid {
  int width, height;
  std::vector<float> values;
  Grid(int w, int h, float fill = 0.f) : width(w), height(h), values(std::size_t(w) * h, fill) {}
  float& at(int x, int y) { return values[std::size_t(y) * width + x]; }
};

TEST(GaussianBlur, WeightsAreSymmetricAndSumToOne) {
  const GaussianBlur blur(1.25, 1);
  EXPECT_EQ(blur.radius(), 3);
  float sum = 0;
  for (int d = -blur.radius(); d <= blur.radius(); ++d) {
    EXPECT_FLOAT_EQ(blur.weight(d), blur.weight(-d));
    sum += blur.weight(d);
  }
  EXPECT_NEAR(sum, 1.f, 1e-6f);
  EXPECT_GT(blur.weight(0), blur.weight(1));
}

// A lone value spreads as the product of the weights across and down, in a grid of a cell and
// in one large enough to be shared out among threads alike.
TEST(GaussianBlur, ALoneValueSpreadsByTheWeightsAcrossAndDown) {
  const GaussianBlur blur(1.25, 1);
  for (const int side : {9, 301}) {
    Grid grid(side, side);
    const int mid = side / 2;
    grid.at(mid, mid) = 1.f;
    blur.apply(grid.values.data(), side, side);
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const bool within = std::abs(dx) <= blur.radius() && std::abs(dy) <= blur.radius();
        const float expected = within ? blur.weight(dx) * blur.weight(dy) : 0.f;
        EXPECT_NEAR(grid.at(mid + dx, mid + dy), expected, 1e-7f) << side << " " << dx << "," << dy;
      }
    EXPECT_NEAR(std::accumulate(grid.values.begin(), grid.values.end(), 0.0), 1.0, 1e-5) << side;
  }
}

// At an edge, the plain blur loses what spreads beyond it, as ink spreads onto white; the mean
// keeps a level grid level.
TEST(GaussianBlur, AtTheEdgesThePlainBlurLosesAndTheMeanKeepsTheLevel) {
  const GaussianBlur blur(2, 1);
  for (const int side : {6, 300}) {
    Grid plain(side, side / 2 + 1, 0.5f), mean = plain;
    blur.apply(plain.values.data(), plain.width, plain.height);
    blur.applyMean(mean.values.data(), mean.width, mean.height);
    EXPECT_LT(plain.at(0, 0), 0.5f * 0.6f) << side;  // a corner keeps about a quarter
    for (float v : mean.values) ASSERT_NEAR(v, 0.5f, 1e-6f) << side;
  }
}

}  // namespace
}  // namespace zenbrio
