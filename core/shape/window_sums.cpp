#include "core/shape/window_sums.h"

#include <algorithm>
#include <cstddef>

#include "core/conversion/parallel_shares.h"

namespace zenbrio {

namespace {

// Sums of `plane` (`a` x `a`) over the windows of side `W` whose top-left corners run over
// `centres` x `centres` places, into `out`; only the plane's rows from `from` to `to` hold
// anything other than zeros. `across` (`a` x `centres` values) is room for the sums along the
// lines, whose other rows must hold zeros. The window's side is fixed at compile time, since
// the planes are small and many.
template <std::ptrdiff_t W>
void windowSumsOf(const float* plane, std::ptrdiff_t a, std::ptrdiff_t from, std::ptrdiff_t to,
                  float* across, float* out) {
  const std::ptrdiff_t centres = a - W + 1;
  for (std::ptrdiff_t y = from; y < to; ++y) {
    const float* __restrict in = plane + y * a;
    float* __restrict row = across + y * centres;
    for (std::ptrdiff_t x = 0; x < centres; ++x) {
      float sum = in[x];
      for (std::ptrdiff_t k = 1; k < W; ++k) sum += in[x + k];
      row[x] = sum;
    }
  }
  // Down the columns, each window's sum from the one above it.
  const std::ptrdiff_t first = std::max<std::ptrdiff_t>(0, from - W + 1);
  const std::ptrdiff_t last = std::min(centres, to);
  std::fill(out, out + first * centres, 0.f);
  std::fill(out + last * centres, out + centres * centres, 0.f);
  if (first >= last) return;
  {
    float* __restrict row = out + first * centres;
    const float* __restrict in = across + first * centres;
    for (std::ptrdiff_t x = 0; x < centres; ++x) {
      float sum = in[x];
      for (std::ptrdiff_t k = 1; k < W; ++k) sum += in[k * centres + x];
      row[x] = sum;
    }
  }
  for (std::ptrdiff_t y = first + 1; y < last; ++y) {
    float* __restrict row = out + y * centres;
    const float* __restrict above = row - centres;
    const float* __restrict enter = across + (y + W - 1) * centres;
    const float* __restrict leave = across + (y - 1) * centres;
    for (std::ptrdiff_t x = 0; x < centres; ++x) row[x] = above[x] + enter[x] - leave[x];
  }
}

template <std::ptrdiff_t W>
void windowSumsWithinOf(const float* plane, std::ptrdiff_t a, WindowPlaces places, float* across,
                        float* out) {
  const std::ptrdiff_t centres = a - W + 1;
  for (std::ptrdiff_t y = places.fromY; y < places.toY + W - 1; ++y) {
    const float* __restrict in = plane + y * a;
    float* __restrict row = across + y * centres;
    for (std::ptrdiff_t x = places.fromX; x < places.toX; ++x) {
      float sum = in[x];
      for (std::ptrdiff_t k = 1; k < W; ++k) sum += in[x + k];
      row[x] = sum;
    }
  }
  for (std::ptrdiff_t y = places.fromY; y < places.toY; ++y) {
    float* __restrict row = out + y * centres;
    const float* __restrict in = across + y * centres;
    for (std::ptrdiff_t x = places.fromX; x < places.toX; ++x) {
      float sum = in[x];
      for (std::ptrdiff_t k = 1; k < W; ++k) sum += in[k * centres + x];
      row[x] = sum;
    }
  }
}

}  // namespace

void windowSumsWithin(const float* plane, int a, int w, WindowPlaces places, float* across,
                      float* out) {
  if (w == 3)
    windowSumsWithinOf<3>(plane, a, places, across, out);
  else
    windowSumsWithinOf<5>(plane, a, places, across, out);
}

void windowSums(const float* plane, int a, int w, int from, int to, float* across, float* out) {
  if (w == 3)
    windowSumsOf<3>(plane, a, from, to, across, out);
  else
    windowSumsOf<5>(plane, a, from, to, across, out);
}

float sumOf(const float* values, int count) {
  float part[4] = {0, 0, 0, 0};
  int i = 0;
  for (; i + 4 <= count; i += 4)
    for (int k = 0; k < 4; ++k) part[k] += values[i + k];
  for (; i < count; ++i) part[0] += values[i];
  return (part[0] + part[1]) + (part[2] + part[3]);
}

void windowMeansAndSpreads(const std::vector<float>& plane, int width, int height, int r,
                           int threads, std::vector<float>& mean, std::vector<float>& spread) {
  const float n = static_cast<float>((2 * r + 1) * (2 * r + 1));
  const auto at = [&](int y, int x) {
    const auto place = [](int v) { return static_cast<std::size_t>(v); };
    return plane[place(std::clamp(y, 0, height - 1)) * place(width) +
                 place(std::clamp(x, 0, width - 1))];
  };
  mean.resize(plane.size());
  spread.resize(plane.size());
  inShares(height, threads, [&](int from, int to) {
    for (int y = from; y < to; ++y)
      for (int x = 0; x < width; ++x) {
        float sum = 0, squares = 0;
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            const float v = at(y + dy, x + dx);
            sum += v;
            squares += v * v;
          }
        const float m = sum / n;
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x);
        mean[i] = m;
        spread[i] = squares / n - m * m;
      }
  });
}

}  // namespace zenbrio
