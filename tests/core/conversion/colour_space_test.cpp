#include "core/conversion/colour_space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zenbrio {
namespace {

// sRGB's transfer from linear light to an 8-bit value, as the standard writes it.
int byStandard(float linear) {
  const double v = std::fmin(std::fmax(static_cast<double>(linear), 0.0), 1.0);
  const double encoded = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
  return static_cast<int>(std::lround(encoded * 255));
}

// Every 8-bit value comes back from its linear light, every float of a fine sweep (with the
// floats on either side of each value's lower edge) encodes as the standard's formula rounds
// it, and what lies outside 0 to 1, or is no number, is held to the ends.
TEST(ColourSpace, EncodingMatchesTheStandardEverywhere) {
  for (int v = 0; v < 256; ++v) EXPECT_EQ(encodedOf(linearOf(v)), v);
  for (int step = 0; step <= 1 << 20; ++step) {
    const float linear = static_cast<float>(step) / (1 << 20);
    ASSERT_EQ(encodedOf(linear), byStandard(linear)) << linear;
  }
  for (int v = 1; v < 256; ++v) {
    const double half = (v - 0.5) / 255;
    float linear =
        static_cast<float>(half <= 0.04045 ? half / 12.92 : std::pow((half + 0.055) / 1.055, 2.4));
    for (int ulp = 0; ulp < 16; ++ulp) linear = std::nextafter(linear, 0.f);
    for (int ulp = 0; ulp < 32; ++ulp, linear = std::nextafter(linear, 1.f))
      ASSERT_EQ(encodedOf(linear), byStandard(linear)) << linear;
  }
  const struct {
    float linear;
    int encoded;
  } ends[] = {{-1.f, 0},  {-0.f, 0},  {std::numeric_limits<float>::quiet_NaN(), 0},
              {1.f, 255}, {7.f, 255}, {std::numeric_limits<float>::infinity(), 255}};
  for (const auto& end : ends) EXPECT_EQ(encodedOf(end.linear), end.encoded) << end.linear;
}

}  // namespace
}  // namespace zenbrio
