#pragma once

#include <vector>

namespace zenbrio {

// Sums of `plane` (`a` x `a`) over the windows of side `w` (3 or 5, as SSIM's window reaches 1
// or 2 blocks from its centre in cells of up to MaxLayoutSide blocks a side) whose top-left
// corners run over `a - w + 1` places each way, into `out`; only the plane's rows from `from` to
// `to` hold anything other than zeros. `across` is room for the sums along the lines, whose
// other rows must hold zeros.
void windowSums(const float* plane, int a, int w, int from, int to, float* across, float* out);

// The windows' places, top-left corners, from `fromY` to `toY` down and `fromX` to `toX` along.
struct WindowPlaces {
  int fromY, toY, fromX, toX;
};

// Sums of `plane` (`a` x `a`) over the windows of side `w` at `places` alone, into `out` (`a - w
// + 1` places a row, the others left as they are); `across` is room for the sums along the
// lines. Each sum adds its rows in the order windowSums adds its first row's.
void windowSumsWithin(const float* plane, int a, int w, WindowPlaces places, float* across,
                      float* out);

// Sums of the products of `p` with `q` and of `p` with `r` (planes `a` x `a`) over the windows
// of side `w` at `places` alone, into `pq` and `pr` (as windowSumsWithin); `acrossQ` and
// `acrossR` are room for the sums along the lines.
void windowProductSums(const float* p, const float* q, const float* r, int a, int w,
                       WindowPlaces places, float* acrossQ, float* acrossR, float* pq, float* pr);

// The mean and the spread (mean square less the mean's square) of `plane` (`width` x `height`)
// over the window reaching `r` from each place, the plane running on beyond its edges as its
// edge values, into `mean` and `spread`, place by place; shared out over `threads`.
void windowMeansAndSpreads(const std::vector<float>& plane, int width, int height, int r,
                           int threads, std::vector<float>& mean, std::vector<float>& spread);

// The sum of `values`, in a fixed order that runs four at once.
float sumOf(const float* values, int count);

}  // namespace zenbrio
