/*
 * Fits two colours to a cell by weighted least squares. A character's ink is first reduced to a
 * weighted value per block and two moments; a cell's colours are then reduced to three sums per
 * component, from which both colours and the error follow in closed form. The formulas take the
 * block weights to sum to 1. A cover borrows the caller's weighed buffer, which must stay in place
 * and unchanged until the last fit that uses it.
 */
#include "core/conversion/colour_cover.h"

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace zenbrio {

namespace {

// The best ink f for a paper p held fixed, and the best p for f, each within [0, 1].
double inkFor(double paper, double mean, double square, double mix) {
  // Setting the error's slope in ink to zero gives this quotient: paper 0, square 0.5 and mix 0.4
  // give 0.8. With almost no ink in the cell the ink colour barely affects the error, so it takes
  // the paper's.
  return square > 1e-12 ? std::clamp((mix - paper * (mean - square)) / square, 0.0, 1.0) : paper;
}
double paperFor(double ink, double cellMean, double mean, double square, double mix) {
  const double rest = 1 - 2 * mean + square;  // the mean square of the paper's share
  return rest > 1e-12 ? std::clamp((cellMean - mix - ink * (mean - square)) / rest, 0.0, 1.0) : ink;
}

}  // namespace

Cover coverOf(const float* shares, const CellBlocks& blocks, double gain, float* ink,
              double* weighed) {
  const std::size_t n = static_cast<std::size_t>(blocks.count());
  Cover cover{.weighed = weighed};
  for (std::size_t b = 0; b < n; ++b) {
    // The cap holds a block to full ink: a share of 0.8 at gain 1.5 gives 1, not 1.2.
    const float a = static_cast<float>(std::min(1.0, gain * shares[b]));
    ink[b] = a;
    weighed[b] = blocks.weight[b] * a;
    cover.mean += blocks.weight[b] * a;
    cover.square += blocks.weight[b] * a * a;
  }
  return cover;
}

Fitted fitCell(const float* colours, const Cover& cover, const CellBlocks& blocks,
               const ColourFit& fit) {
  const std::size_t n = static_cast<std::size_t>(blocks.count());
  const double mean = cover.mean, square = cover.square;
  const double spread = std::max(0.0, square - mean * mean);
  // OKLab components can be negative, so 0 to 1 is no bound for them.
  const bool bounded = fit.space != ColourSpace::OkLab;
  Fitted out;
  // The three components' sums in one pass over the blocks, each summed in block order.
  double cellMeans[3] = {}, mixes[3] = {}, owns[3] = {};
  std::size_t b = 0;
#if defined(__x86_64__)
  // The first two components side by side, each lane as the plain loop below would sum it.
  __m128d means01 = _mm_setzero_pd(), mixes01 = means01, owns01 = means01;
  for (; b < n; ++b) {
    const __m128d w = _mm_set1_pd(blocks.weight[b]), wa = _mm_set1_pd(cover.weighed[b]);
    // This loads just eight bytes, the block's first two floats, so the last block is not read
    // past its end.
    const __m128d v01 = _mm_cvtps_pd(
        _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(colours + 3 * b))));
    const __m128d wv01 = _mm_mul_pd(w, v01);
    means01 = _mm_add_pd(means01, wv01);
    mixes01 = _mm_add_pd(mixes01, _mm_mul_pd(wa, v01));
    owns01 = _mm_add_pd(owns01, _mm_mul_pd(wv01, v01));
    const double v2 = colours[3 * b + 2], wv2 = blocks.weight[b] * v2;
    cellMeans[2] += wv2;
    mixes[2] += cover.weighed[b] * v2;
    owns[2] += wv2 * v2;
  }
  _mm_storeu_pd(cellMeans, means01);
  _mm_storeu_pd(mixes, mixes01);
  _mm_storeu_pd(owns, owns01);
#endif
  // Where the loop above ran, b already equals n and nothing is summed twice.
  for (; b < n; ++b) {
    const double w = blocks.weight[b];
    for (std::size_t k = 0; k < 3; ++k) {
      const double v = colours[3 * b + k], wv = w * v;
      cellMeans[k] += wv;
      mixes[k] += cover.weighed[b] * v;
      owns[k] += wv * v;
    }
  }
  for (std::size_t k = 0; k < 3; ++k) {
    const double cellMean = cellMeans[k], mix = mixes[k], own = owns[k];
    // The slope of colour against ink. Two blocks of weight 0.5 with ink 0 and 1 and values 0.2
    // and 0.8 give mix 0.4, spread 0.25 and, at ridge 0.001, a step of about 0.598: ink 0.799,
    // paper 0.201. For even ink the spread is 0, and a ridge above 0 keeps the division defined.
    const double step = (mix - mean * cellMean) / (spread + fit.ridge);
    double ink = cellMean + (1 - mean) * step, paper = cellMean - mean * step;
    if (bounded && (ink < 0 || ink > 1)) {
      ink = std::clamp(ink, 0.0, 1.0);
      paper = paperFor(ink, cellMean, mean, square, mix);
    } else if (bounded && (paper < 0 || paper > 1)) {
      paper = std::clamp(paper, 0.0, 1.0);
      ink = inkFor(paper, mean, square, mix);
    }
    out.ink[k] = ink;
    out.paper[k] = paper;
    // The squared error multiplied out, so the blocks need no second pass; it uses the colours
    // after any clamping.
    out.error += own + ink * ink * square + paper * paper * (1 - 2 * mean + square) +
                 2 * ink * paper * (mean - square) - 2 * ink * mix - 2 * paper * (cellMean - mix);
  }
  return out;
}

}  // namespace zenbrio
