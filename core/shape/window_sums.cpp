#include "core/shape/window_sums.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/conversion/parallel_shares.h"

namespace zenbrio {

namespace {

// The widest plane the sums over a part of the windows take.
constexpr std::size_t MaxPlane = 64;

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

template <std::ptrdiff_t W>
void windowProductSumsOf(const float* p, const float* q, const float* r, std::ptrdiff_t a,
                         WindowPlaces places, float* acrossQ, float* acrossR, float* pq,
                         float* pr) {
  const std::ptrdiff_t centres = a - W + 1, from = places.fromX, count = places.toX - from;
  // The products of a row first, then their sums along it: short runs that each go at once.
  std::array<float, MaxPlane> productQ{}, productR{};
  for (std::ptrdiff_t y = places.fromY; y < places.toY + W - 1; ++y) {
    const float* __restrict pi = p + y * a + from;
    const float* __restrict qi = q + y * a + from;
    const float* __restrict ri = r + y * a + from;
    for (std::ptrdiff_t x = 0; x < count + W - 1; ++x) {
      productQ[static_cast<std::size_t>(x)] = pi[x] * qi[x];
      productR[static_cast<std::size_t>(x)] = pi[x] * ri[x];
    }
    float* __restrict rowQ = acrossQ + y * centres + from;
    float* __restrict rowR = acrossR + y * centres + from;
    for (std::ptrdiff_t x = 0; x < count; ++x) {
      float sumQ = productQ[static_cast<std::size_t>(x)],
            sumR = productR[static_cast<std::size_t>(x)];
      for (std::ptrdiff_t k = 1; k < W; ++k) {
        sumQ += productQ[static_cast<std::size_t>(x + k)];
        sumR += productR[static_cast<std::size_t>(x + k)];
      }
      rowQ[x] = sumQ;
      rowR[x] = sumR;
    }
  }
  for (std::ptrdiff_t y = places.fromY; y < places.toY; ++y) {
    float* __restrict outQ = pq + y * centres + from;
    float* __restrict outR = pr + y * centres + from;
    const float* __restrict inQ = acrossQ + y * centres + from;
    const float* __restrict inR = acrossR + y * centres + from;
    for (std::ptrdiff_t x = 0; x < count; ++x) {
      float sumQ = inQ[x], sumR = inR[x];
      for (std::ptrdiff_t k = 1; k < W; ++k) {
        sumQ += inQ[k * centres + x];
        sumR += inR[k * centres + x];
      }
      outQ[x] = sumQ;
      outR[x] = sumR;
    }
  }
}

}  // namespace

void windowProductSums(const float* p, const float* q, const float* r, int a, int w,
                       WindowPlaces places, float* acrossQ, float* acrossR, float* pq, float* pr) {
  if (w == 3)
    windowProductSumsOf<3>(p, q, r, a, places, acrossQ, acrossR, pq, pr);
  else
    windowProductSumsOf<5>(p, q, r, a, places, acrossQ, acrossR, pq, pr);
}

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
  const auto place = [](int v) { return static_cast<std::size_t>(v); };
  // The plane running on beyond its edges, so that each row's sums go along it at once; each
  // place still adds its window's values row by row, left to right.
  const int wide = width + 2 * r;
  std::vector<float> padded(place(wide) * place(height + 2 * r));
  for (int y = -r; y < height + r; ++y) {
    const float* row = &plane[place(std::clamp(y, 0, height - 1)) * place(width)];
    float* out = &padded[place(y + r) * place(wide)];
    for (int x = -r; x < width + r; ++x) out[x + r] = row[std::clamp(x, 0, width - 1)];
  }
  const float n = static_cast<float>((2 * r + 1) * (2 * r + 1));
  mean.resize(plane.size());
  spread.resize(plane.size());
  inShares(height, threads, [&](int from, int to) {
    std::vector<float> sums(place(width)), squares(place(width));
    for (int y = from; y < to; ++y) {
      std::fill(sums.begin(), sums.end(), 0.f);
      std::fill(squares.begin(), squares.end(), 0.f);
      float* __restrict sum = sums.data();
      float* __restrict square = squares.data();
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const float* __restrict in = &padded[place(y + dy + r) * place(wide) + place(dx + r)];
          for (int x = 0; x < width; ++x) {
            sum[x] += in[x];
            square[x] += in[x] * in[x];
          }
        }
      const std::size_t row = place(y) * place(width);
      for (int x = 0; x < width; ++x) {
        const float m = sum[x] / n;
        mean[row + place(x)] = m;
        spread[row + place(x)] = square[x] / n - m * m;
      }
    }
  });
}

}  // namespace zenbrio
