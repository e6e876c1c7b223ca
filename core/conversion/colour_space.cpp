#include "core/conversion/colour_space.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/picture/pixel_view.h"

namespace zenbrio {

namespace {

double decoded(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double encoded(double v) {
  return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

const std::array<float, 256>& linearTable() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int v = 0; v < 256; ++v)
      t[static_cast<std::size_t>(v)] = static_cast<float>(decoded(v / 255.0));
    return t;
  }();
  return table;
}

}  // namespace

float linearOf(int encodedValue) {
  return linearTable()[static_cast<std::size_t>(std::clamp(encodedValue, 0, 255))];
}

namespace {

int encodedByFormula(float linear) {
  const double v = encoded(std::clamp(static_cast<double>(linear), 0.0, 1.0));
  return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255);
}

// For each 8-bit value from 1 on, the least linear light that encodes to it or above: found
// from the value halfway below it, one float at a time, so that the look-up gives what the
// formula gives for every float (the formula rises with its argument, as a check of every float
// from 0 to 1 found).
const std::array<float, 256>& encodingSteps() {
  static const std::array<float, 256> steps = [] {
    std::array<float, 256> t{};
    for (int n = 1; n < 256; ++n) {
      float v = static_cast<float>(decoded((n - 0.5) / 255));
      while (encodedByFormula(v) < n) v = std::nextafter(v, 2.f);
      while (encodedByFormula(std::nextafter(v, 0.f)) >= n) v = std::nextafter(v, 0.f);
      t[static_cast<std::size_t>(n)] = v;
    }
    return t;
  }();
  return steps;
}

// The steps at or below `linear`, counted by halving.
int stepsBelow(float linear) {
  const float* steps = encodingSteps().data();
  int below = 0;  // steps 1 to `below` lie at or below `linear`
  for (int half = 128; half > 0; half /= 2)
    if (steps[below + half] <= linear) below += half;
  return below;
}

// Linear light from 0 to 1 in equal parts, and the steps at or below each part's first value:
// a part holds at most a step or two, so that a value's count is its part's or a little more.
constexpr int Parts = 4096;

struct Encoding {
  std::array<float, 256> steps;
  std::array<uint8_t, Parts + 1> parts;
};

// Made once, out of the way of the look-ups, which then need no registers kept for it.
[[gnu::cold, gnu::noinline]] Encoding madeEncoding() {
  Encoding t{.steps = encodingSteps(), .parts = {}};
  for (int i = 0; i <= Parts; ++i)
    t.parts[static_cast<std::size_t>(i)] =
        static_cast<uint8_t>(stepsBelow(static_cast<float>(i) / Parts));
  return t;
}

const Encoding& encoding() {
  static const Encoding table = madeEncoding();
  return table;
}

}  // namespace

// The steps at or below `linear` counted from those of its part, rather than a power taken: NaN
// and what lies at or below 0 encode to 0.
int encodedOf(float linear) {
  if (!(linear > 0)) return 0;
  const Encoding& table = encoding();
  // Scaling by a power of two is exact, so the part's first value lies at or below `linear`.
  int below =
      table.parts[static_cast<std::size_t>(static_cast<int>(std::min(linear, 1.f) * Parts))];
  while (below < 255 && table.steps[static_cast<std::size_t>(below) + 1] <= linear) ++below;
  return below;
}

Triple okLabOf(Triple c) {
  const float l = std::cbrt(0.4122214708f * c.x + 0.5363325363f * c.y + 0.0514459929f * c.z);
  const float m = std::cbrt(0.2119034982f * c.x + 0.6806995451f * c.y + 0.1073969566f * c.z);
  const float s = std::cbrt(0.0883024619f * c.x + 0.2817188376f * c.y + 0.6299787005f * c.z);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

Triple linearOfOkLab(Triple lab) {
  const float l = lab.x + 0.3963377774f * lab.y + 0.2158037573f * lab.z;
  const float m = lab.x - 0.1055613458f * lab.y - 0.0638541728f * lab.z;
  const float s = lab.x - 0.0894841775f * lab.y - 1.2914855480f * lab.z;
  const float l3 = l * l * l, m3 = m * m * m, s3 = s * s * s;
  return {4.0767416621f * l3 - 3.3077115913f * m3 + 0.2309699292f * s3,
          -1.2684380046f * l3 + 2.6097574011f * m3 - 0.3413193965f * s3,
          -0.0041960863f * l3 - 0.7034186147f * m3 + 1.7076147010f * s3};
}

Triple okLabOf(uint32_t colour) {
  return okLabOf(
      Triple{linearOf(redOf(colour)), linearOf(greenOf(colour)), linearOf(blueOf(colour))});
}

float squaredDistance(Triple a, Triple b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return x * x + y * y + z * z;
}

}  // namespace zenbrio
