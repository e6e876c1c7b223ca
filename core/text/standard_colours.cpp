#include "core/text/standard_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "core/conversion/colour_space.h"
#include "core/picture/pixel_view.h"

namespace zenbrio {

namespace {

constexpr std::array<uint32_t, 16> Standard = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// A difference of lightness counts for this share of one of hue or chroma of the same size in
// OKLab: with few colours, a cell near in hue and a little off in lightness looks nearer the
// picture than one right in lightness and of another hue.
constexpr float LightWeight = 0.5f;

// The share of each cell's error that is carried on to the cells after it, spread as
// Floyd and Steinberg spread it.
constexpr float Carried = 0.6f;

Triple linearOfColour(uint32_t colour) {
  return {linearOf(redOf(colour)), linearOf(greenOf(colour)), linearOf(blueOf(colour))};
}

// OKLab's cone responses of a linear colour, before their cube roots: a mixture's are the
// mixture of its colours'.
Triple conesOf(Triple c) {
  return {0.4122214708f * c.x + 0.5363325363f * c.y + 0.0514459929f * c.z,
          0.2119034982f * c.x + 0.6806995451f * c.y + 0.1073969566f * c.z,
          0.0883024619f * c.x + 0.2817188376f * c.y + 0.6299787005f * c.z};
}

// The cube root of a response, 0 to 1: a first guess from its bits (their third, taken in
// floats so that it runs on vectors) and two of Halley's steps, as near as a float holds it and
// far cheaper than std::cbrt in a search that takes over a thousand a cell.
float cubeRoot(float x) {
  x = std::max(x, 1e-20f);
  int32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits = static_cast<int32_t>(static_cast<float>(bits) * (1.f / 3)) + 709921077;
  float y;
  std::memcpy(&y, &bits, sizeof y);
  for (int step = 0; step < 2; ++step) {
    const float cube = y * y * y;
    y *= (cube + 2 * x) / (2 * cube + x);
  }
  return y;
}

Triple labOfRoots(float l, float m, float s) {
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

Triple labOfCones(Triple cones) {
  return labOfRoots(cubeRoot(cones.x), cubeRoot(cones.y), cubeRoot(cones.z));
}

// The sixteen colours in light and in cone responses, component by component.
struct Palette {
  std::array<Triple, 16> linear;
  std::array<float, 16> l, m, s;
};

const Palette& palette() {
  static const Palette made = [] {
    Palette p;
    for (std::size_t n = 0; n < 16; ++n) {
      p.linear[n] = linearOfColour(Standard[n]);
      const Triple cones = conesOf(p.linear[n]);
      p.l[n] = cones.x, p.m[n] = cones.y, p.s[n] = cones.z;
    }
    return p;
  }();
  return made;
}

Triple mixed(float share, Triple a, Triple b) {
  return {share * a.x + (1 - share) * b.x, share * a.y + (1 - share) * b.y,
          share * a.z + (1 - share) * b.z};
}

// What a cell shows, taken as its ink and paper mixed in light at two ink shares, the mean of
// the character's ink less and plus its spread: two mixtures whose mean and spread are the
// cell's.
struct Sought {
  float shares[2];
  Triple mixes[2];
};

Sought soughtOf(const ColourPair& pair) {
  const float spread = std::sqrt(std::max(0.f, pair.coverSquare - pair.cover * pair.cover));
  Sought sought{.shares = {std::clamp(pair.cover - spread, 0.f, 1.f),
                           std::clamp(pair.cover + spread, 0.f, 1.f)},
                .mixes = {}};
  const Triple ink = linearOfColour(pair.ink), paper = linearOfColour(pair.paper);
  for (int k = 0; k < 2; ++k) sought.mixes[k] = mixed(sought.shares[k], ink, paper);
  return sought;
}

// The error of the pairs of one ink with papers `from` to `from + 3` at ink share `a`, added
// into `errors`: each mixture in cones, its cube roots, its OKLab, its distance.
#if defined(__x86_64__)
void addFourErrors(const Palette& p, std::size_t ink, std::size_t from, float a, Triple wanted,
                   float* errors) {
  const __m128 share = _mm_set1_ps(a);
  const auto mixOf = [&](const std::array<float, 16>& c) {
    const __m128 paper = _mm_loadu_ps(c.data() + from);
    return _mm_add_ps(paper, _mm_mul_ps(share, _mm_sub_ps(_mm_set1_ps(c[ink]), paper)));
  };
  const auto root = [](__m128 x) {
    x = _mm_max_ps(x, _mm_set1_ps(1e-20f));
    const __m128 third = _mm_mul_ps(_mm_cvtepi32_ps(_mm_castps_si128(x)), _mm_set1_ps(1.f / 3));
    __m128 y = _mm_castsi128_ps(_mm_add_epi32(_mm_cvttps_epi32(third), _mm_set1_epi32(709921077)));
    for (int step = 0; step < 2; ++step) {
      const __m128 cube = _mm_mul_ps(_mm_mul_ps(y, y), y);
      y = _mm_mul_ps(y, _mm_div_ps(_mm_add_ps(cube, _mm_mul_ps(_mm_set1_ps(2), x)),
                                   _mm_add_ps(_mm_mul_ps(_mm_set1_ps(2), cube), x)));
    }
    return y;
  };
  const __m128 l = root(mixOf(p.l)), m = root(mixOf(p.m)), s = root(mixOf(p.s));
  const auto row = [&](float a0, float a1, float a2, float want) {
    return _mm_sub_ps(
        _mm_sub_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(a0), l), _mm_mul_ps(_mm_set1_ps(a1), m)),
                   _mm_mul_ps(_mm_set1_ps(a2), s)),
        _mm_set1_ps(want));
  };
  const __m128 dl = row(0.2104542553f, 0.7936177850f, 0.0040720468f, wanted.x);
  const __m128 da = row(1.9779984951f, -2.4285922050f, -0.4505937099f, wanted.y);
  const __m128 db = row(0.0259040371f, 0.7827717662f, 0.8086757660f, wanted.z);
  const __m128 error = _mm_add_ps(
      _mm_add_ps(_mm_mul_ps(_mm_mul_ps(_mm_set1_ps(LightWeight), dl), dl), _mm_mul_ps(da, da)),
      _mm_mul_ps(db, db));
  _mm_storeu_ps(errors + from, _mm_add_ps(_mm_loadu_ps(errors + from), error));
}
#else
void addFourErrors(const Palette& p, std::size_t ink, std::size_t from, float a, Triple wanted,
                   float* errors) {
  for (std::size_t paper = from; paper < from + 4; ++paper) {
    const float l = cubeRoot(p.l[paper] + a * (p.l[ink] - p.l[paper]));
    const float m = cubeRoot(p.m[paper] + a * (p.m[ink] - p.m[paper]));
    const float s = cubeRoot(p.s[paper] + a * (p.s[ink] - p.s[paper]));
    const float dl = 0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s - wanted.x;
    const float da = 1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s - wanted.y;
    const float db = 0.0259040371f * l - 0.7827717662f * m + 0.8086757660f * s - wanted.z;
    errors[paper] += LightWeight * dl * dl + da * da + db * db;
  }
}
#endif

// Every ink with every paper, each pair's two mixtures against the two sought; the first of
// the least error, in the order of the numbers, ink first.
StandardPair nearestTo(const Sought& sought) {
  const Palette& p = palette();
  Triple wanted[2];
  for (int k = 0; k < 2; ++k) wanted[k] = labOfCones(conesOf(sought.mixes[k]));
  StandardPair best;
  float least = std::numeric_limits<float>::infinity();
  for (std::size_t ink = 0; ink < 16; ++ink) {
    alignas(16) std::array<float, 16> errors{};
    for (int k = 0; k < 2; ++k)
      for (std::size_t from = 0; from < 16; from += 4)
        addFourErrors(p, ink, from, sought.shares[k], wanted[k], errors.data());
    for (std::size_t paper = 0; paper < 16; ++paper)
      if (errors[paper] < least)
        least = errors[paper], best = {static_cast<int>(ink), static_cast<int>(paper)};
  }
  return best;
}

Triple plus(Triple a, Triple b, float times) {
  return {a.x + times * b.x, a.y + times * b.y, a.z + times * b.z};
}

Triple clamped(Triple a) {
  return {std::clamp(a.x, 0.f, 1.f), std::clamp(a.y, 0.f, 1.f), std::clamp(a.z, 0.f, 1.f)};
}

}  // namespace

uint32_t standardColour(int number) {
  return Standard[static_cast<std::size_t>(std::clamp(number, 0, 15))];
}

StandardPair nearestStandardPair(const ColourPair& pair) {
  return nearestTo(soughtOf(pair));
}

CellGrid<StandardPair> diffusedStandardPairs(const CellColourPairs& pairs) {
  const Palette& p = palette();
  const int lines = pairs.lines(), chars = pairs.chars();
  CellGrid<StandardPair> shown;
  shown.resize(lines, chars);
  // The error carried into each cell of this line and the next, a cell wider on either side.
  const std::size_t width = static_cast<std::size_t>(chars) + 2;
  std::vector<Triple> here(width), below(width);
  for (int i = 0; i < lines; ++i) {
    for (int j = 0; j < chars; ++j) {
      const std::size_t at = static_cast<std::size_t>(j) + 1;
      Sought sought = soughtOf(pairs.value(i, j));
      for (Triple& mix : sought.mixes) mix = clamped(plus(mix, here[at], 1));
      const StandardPair chosen = nearestTo(sought);
      shown.at(i, j) = chosen;
      // What the cell lacks on the whole, in light: its sought mean less the pair's.
      const float share = 0.5f * (sought.shares[0] + sought.shares[1]);
      const Triple lacking = plus(mixed(0.5f, sought.mixes[0], sought.mixes[1]),
                                  mixed(share, p.linear[static_cast<std::size_t>(chosen.ink)],
                                        p.linear[static_cast<std::size_t>(chosen.paper)]),
                                  -1);
      here[at + 1] = plus(here[at + 1], lacking, Carried * 7 / 16);
      below[at - 1] = plus(below[at - 1], lacking, Carried * 3 / 16);
      below[at] = plus(below[at], lacking, Carried * 5 / 16);
      below[at + 1] = plus(below[at + 1], lacking, Carried * 1 / 16);
    }
    here.swap(below);
    std::fill(below.begin(), below.end(), Triple{});
  }
  return shown;
}

}  // namespace zenbrio
