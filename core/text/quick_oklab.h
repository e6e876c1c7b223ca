#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "core/conversion/colour_space.h"

// OKLab for searches that take hundreds of colours a cell: from cone responses, which mix as
// light does, with a cube root from the bits and two of Halley's steps (as near as a float
// holds it, far cheaper than std::cbrt), four colours at a time on vectors where there are.
// The same four results on vectors or without.
namespace zenbrio::quick {

// OKLab's cone responses of a linear colour, before their cube roots.
inline Triple conesOf(Triple c) {
  return {0.4122214708f * c.x + 0.5363325363f * c.y + 0.0514459929f * c.z,
          0.2119034982f * c.x + 0.6806995451f * c.y + 0.1073969566f * c.z,
          0.0883024619f * c.x + 0.2817188376f * c.y + 0.6299787005f * c.z};
}

// A first guess from the bits (their third taken in floats, so that it runs on vectors) and
// two of Halley's steps.
inline float cubeRoot(float x) {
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

inline Triple labOfCones(Triple cones) {
  const float l = cubeRoot(cones.x), m = cubeRoot(cones.y), s = cubeRoot(cones.z);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

// Four colours' cone responses, component by component.
struct Four {
  float l[4], m[4], s[4];
};

// distances(cones, wantL, wantA, wantB, lightWeight, out): the squared distance of each of four
// colours' OKLab from the OKLab wanted of it (lightness, a and b, four of each), lightness
// weighed by `lightWeight`.

#if defined(__x86_64__)
inline __m128 cubeRoots(__m128 x) {
  x = _mm_max_ps(x, _mm_set1_ps(1e-20f));
  const __m128 third = _mm_mul_ps(_mm_cvtepi32_ps(_mm_castps_si128(x)), _mm_set1_ps(1.f / 3));
  __m128 y = _mm_castsi128_ps(_mm_add_epi32(_mm_cvttps_epi32(third), _mm_set1_epi32(709921077)));
  for (int step = 0; step < 2; ++step) {
    const __m128 cube = _mm_mul_ps(_mm_mul_ps(y, y), y);
    y = _mm_mul_ps(y, _mm_div_ps(_mm_add_ps(cube, _mm_mul_ps(_mm_set1_ps(2), x)),
                                 _mm_add_ps(_mm_mul_ps(_mm_set1_ps(2), cube), x)));
  }
  return y;
}

inline void distances(const Four& cones, const float* wantL, const float* wantA, const float* wantB,
                      float lightWeight, float* out) {
  const __m128 l = cubeRoots(_mm_loadu_ps(cones.l)), m = cubeRoots(_mm_loadu_ps(cones.m)),
               s = cubeRoots(_mm_loadu_ps(cones.s));
  const auto row = [&](float a0, float a1, float a2, const float* want) {
    return _mm_sub_ps(
        _mm_sub_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(a0), l), _mm_mul_ps(_mm_set1_ps(a1), m)),
                   _mm_mul_ps(_mm_set1_ps(a2), s)),
        _mm_loadu_ps(want));
  };
  const __m128 dl = row(0.2104542553f, 0.7936177850f, 0.0040720468f, wantL);
  const __m128 da = row(1.9779984951f, -2.4285922050f, -0.4505937099f, wantA);
  const __m128 db = row(0.0259040371f, 0.7827717662f, 0.8086757660f, wantB);
  _mm_storeu_ps(out, _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(_mm_set1_ps(lightWeight), dl), dl),
                                           _mm_mul_ps(da, da)),
                                _mm_mul_ps(db, db)));
}
#else
inline void distances(const Four& cones, const float* wantL, const float* wantA, const float* wantB,
                      float lightWeight, float* out) {
  for (int k = 0; k < 4; ++k) {
    const float l = cubeRoot(cones.l[k]), m = cubeRoot(cones.m[k]), s = cubeRoot(cones.s[k]);
    const float dl = 0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s - wantL[k];
    const float da = 1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s - wantA[k];
    const float db = 0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s - wantB[k];
    out[k] = lightWeight * dl * dl + da * da + db * db;
  }
}
#endif

}  // namespace zenbrio::quick
