#include "core/conversion/colour_pairs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "core/conversion/colour_space.h"
#include "core/conversion/parallel_shares.h"
#include "core/shape/principal_axes.h"

namespace zenbrio {

namespace {

// A character's ink as the fit sees it: each block's ink times its share of the cell, and the
// ink's mean and mean square over the cell.
struct Cover {
  const double* weighed = nullptr;
  double mean = 0;
  double square = 0;
};

// The cover of a character of ink `shares`, its ink block by block written into `ink` and
// `weighed`.
Cover coverOf(const float* shares, const CellBlocks& blocks, double gain, float* ink,
              double* weighed) {
  const std::size_t n = static_cast<std::size_t>(blocks.count());
  Cover cover{.weighed = weighed};
  for (std::size_t b = 0; b < n; ++b) {
    const float a = static_cast<float>(std::min(1.0, gain * shares[b]));
    ink[b] = a;
    weighed[b] = blocks.weight[b] * a;
    cover.mean += blocks.weight[b] * a;
    cover.square += blocks.weight[b] * a * a;
  }
  return cover;
}

// Room for one character's cover at a time.
struct CoverRoom {
  std::vector<float> ink;
  std::vector<double> weighed;
  Cover make(const float* shares, const CellBlocks& blocks, double gain) {
    ink.resize(static_cast<std::size_t>(blocks.count()));
    weighed.resize(ink.size());
    return coverOf(shares, blocks, gain, ink.data(), weighed.data());
  }
};

// The covers of the characters that cells hold, each made once, on up to `threads` threads,
// side by side in one piece of memory.
class Covers {
 public:
  Covers(const GlyphLayouts& layouts, const CellBlocks& blocks, double gain,
         const std::vector<int>& positions, int threads)
      : slots_(static_cast<std::size_t>(std::max(layouts.count(), 0)), -1) {
    std::vector<int> held;
    for (int p : positions) {
      // A position the layouts lack reads as the first character's, as a character the
      // database lacks does, rather than reaching past the slots.
      if (p < 0 || p >= layouts.count()) p = 0;
      int& slot = slots_[static_cast<std::size_t>(p)];
      if (slot >= 0) continue;
      slot = static_cast<int>(held.size());
      held.push_back(p);
    }
    const std::size_t n = static_cast<std::size_t>(blocks.count());
    covers_.resize(held.size());
    weighed_.resize(held.size() * n);
    inShares(static_cast<int>(held.size()), threads, [&](int from, int to) {
      std::vector<float> ink(n);
      for (int k = from; k < to; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        covers_[at] = coverOf(layouts.of(blocks.side, held[at]), blocks, gain, ink.data(),
                              weighed_.data() + at * n);
      }
    });
  }
  const Cover& of(int position) const {
    if (position < 0 || position >= static_cast<int>(slots_.size())) position = 0;
    return covers_[static_cast<std::size_t>(slots_[static_cast<std::size_t>(position)])];
  }

 private:
  std::vector<int> slots_;  // by position: its cover's place, or -1
  std::vector<Cover> covers_;
  std::vector<double> weighed_;
};

struct Fitted {
  double ink[3];
  double paper[3];
  double error = 0;
};

// The best ink f for a paper p held fixed, and the best p for f, each within [0, 1].
double inkFor(double paper, double mean, double square, double mix) {
  return square > 1e-12 ? std::clamp((mix - paper * (mean - square)) / square, 0.0, 1.0) : paper;
}
double paperFor(double ink, double cellMean, double mean, double square, double mix) {
  const double rest = 1 - 2 * mean + square;  // the mean square of the paper's share
  return rest > 1e-12 ? std::clamp((cellMean - mix - ink * (mean - square)) / rest, 0.0, 1.0) : ink;
}

// The least-squares ink and paper of one cell for one character, component by component: each
// block's colour taken as its ink share of the ink and the rest of the paper. Where the space
// has bounds, a colour beyond them is held at the bound and the other fitted again.
Fitted fitCell(const float* colours, const Cover& cover, const CellBlocks& blocks,
               const ColourFit& fit) {
  const std::size_t n = static_cast<std::size_t>(blocks.count());
  const double mean = cover.mean, square = cover.square;
  const double spread = std::max(0.0, square - mean * mean);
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
    out.error += own + ink * ink * square + paper * paper * (1 - 2 * mean + square) +
                 2 * ink * paper * (mean - square) - 2 * ink * mix - 2 * paper * (cellMean - mix);
  }
  return out;
}

uint32_t rgbOf(const double c[3], ColourSpace space) {
  Triple t{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
  int r, g, b;
  if (space == ColourSpace::Encoded) {
    const auto byte = [](float v) {
      return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255);
    };
    r = byte(t.x), g = byte(t.y), b = byte(t.z);
  } else {
    if (space == ColourSpace::OkLab) t = linearOfOkLab(t);
    r = encodedOf(t.x), g = encodedOf(t.y), b = encodedOf(t.z);
  }
  return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

ColourPair pairOf(const Fitted& fitted, const Cover& cover, ColourSpace space) {
  return {rgbOf(fitted.ink, space), rgbOf(fitted.paper, space), static_cast<float>(cover.mean),
          static_cast<float>(cover.square)};
}

// The few characters of greatest score, greatest first, equal scores the lesser position first.
class Best {
 public:
  explicit Best(int size) : size_(size) {}
  void offer(float score, int position) {
    if (static_cast<int>(items_.size()) == size_ && !(score > items_.back().first)) return;
    auto at = std::find_if(items_.begin(), items_.end(),
                           [&](const std::pair<float, int>& item) { return score > item.first; });
    items_.insert(at, {score, position});
    if (static_cast<int>(items_.size()) > size_) items_.pop_back();
  }
  const std::vector<std::pair<float, int>>& items() const { return items_; }
  void clear() { items_.clear(); }

 private:
  int size_;
  std::vector<std::pair<float, int>> items_;
};

// The most principal axes a character is first judged in.
constexpr int MaxAxes = 32;

// The unit direction of the components along which the cell's colours spread most: the top
// eigenvector of their 3 x 3 spread, by a few steps of the power method from the spread's
// widest column.
Triple widestDirection(const float (*turned)[MaxAxes], std::size_t dims) {
  double spread[3][3] = {};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      for (std::size_t d = 0; d < dims; ++d) spread[i][j] += double(turned[i][d]) * turned[j][d];
  std::size_t widest = 0;
  for (std::size_t k = 1; k < 3; ++k)
    if (spread[k][k] > spread[widest][widest]) widest = k;
  double v[3] = {spread[0][widest], spread[1][widest], spread[2][widest]};
  for (int step = 0; step < 8; ++step) {
    double next[3];
    for (std::size_t i = 0; i < 3; ++i)
      next[i] = spread[i][0] * v[0] + spread[i][1] * v[1] + spread[i][2] * v[2];
    const double length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
    if (!(length > 1e-30)) break;
    for (std::size_t i = 0; i < 3; ++i) v[i] = next[i] / length;
  }
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (!(length > 1e-30)) return {1, 0, 0};
  return {static_cast<float>(v[0] / length), static_cast<float>(v[1] / length),
          static_cast<float>(v[2] / length)};
}

// Characters scored over a whole conversion, which the characters open to the choice by colour
// shrink to as cells grow many: a few hundred of the most unlike layouts part a cell's colours
// nearly as well as thousands, many of which look alike in a few blocks.
constexpr double PoolBudget = 1e6;

// The `size` characters (of `count`, `dims` values each, character by character) whose
// directions are the most unlike: from the longest, each next the one least like all taken so
// far, likeness being the square of the cosine (a character and its opposite part colours alike).
std::vector<int> unlikePool(const std::vector<float>& places, std::size_t count, std::size_t dims,
                            std::size_t size) {
  std::vector<int> pool;
  if (size >= count) {
    for (std::size_t p = 0; p < count; ++p) pool.push_back(static_cast<int>(p));
    return pool;
  }
  std::vector<double> length(count);
  for (std::size_t p = 0; p < count; ++p) {
    double sum = 0;
    for (std::size_t d = 0; d < dims; ++d)
      sum += double(places[p * dims + d]) * places[p * dims + d];
    length[p] = std::sqrt(sum);
  }
  std::vector<double> likeness(count, -1);
  std::size_t next =
      static_cast<std::size_t>(std::max_element(length.begin(), length.end()) - length.begin());
  while (pool.size() < size) {
    pool.push_back(static_cast<int>(next));
    likeness[next] = 2;  // taken
    std::size_t least = count;
    for (std::size_t p = 0; p < count; ++p) {
      if (likeness[p] > 1) continue;
      double dot = 0;
      for (std::size_t d = 0; d < dims; ++d)
        dot += double(places[p * dims + d]) * places[next * dims + d];
      const double lengths = length[p] * length[next];
      const double cosine = lengths > 0 ? dot * dot / (lengths * lengths) : 1;
      likeness[p] = std::max(likeness[p], cosine);
      if (least == count || likeness[p] < likeness[least]) least = p;
    }
    if (least == count) break;
    next = least;
  }
  std::sort(pool.begin(), pool.end());
  return pool;
}

// The choice of a cell's character by the colours it parts. The error left after both colours
// are fitted is the cell's spread less, for each component, the square of its covariance with
// the character's ink over the ink's variance; so every character of the pool is first scored
// by that, in the widest principal axes of the characters' ink, and the best few are then
// fitted in full.
class ColourChooser {
 public:
  ColourChooser(const GlyphLayouts& layouts, const CellBlocks& blocks, const ColourFit& fit,
                int cells, int threads)
      : layouts_(layouts), blocks_(blocks), fit_(fit), n_(blocks.count()) {
    const std::size_t n = static_cast<std::size_t>(n_);
    std::vector<float> centred;
    std::vector<double> norms;
    CoverRoom room;
    for (int p = 0; p < layouts.count(); ++p) {
      const Cover cover = room.make(layouts.of(blocks.side, p), blocks, fit.gain);
      for (std::size_t b = 0; b < n; ++b)
        centred.push_back(
            static_cast<float>(std::sqrt(blocks.weight[b]) * (room.ink[b] - cover.mean)));
      norms.push_back(1 /
                      std::sqrt(std::max(0.0, cover.square - cover.mean * cover.mean) + fit.ridge));
    }
    dims_ = std::min(fit.axes, n_);
    const PrincipalAxes axes(centred, n_, threads);
    for (int d = 0; d < dims_; ++d) {
      axes_.insert(axes_.end(), axes.axis(d), axes.axis(d) + n_);
      float sum = 0;
      for (std::size_t b = 0; b < n; ++b) {
        weighedAxes_.push_back(static_cast<float>(axes.axis(d)[b] * std::sqrt(blocks.weight[b])));
        sum += weighedAxes_.back();
      }
      axisSums_.push_back(sum);
    }
    const std::size_t count = norms.size(), dims = static_cast<std::size_t>(dims_);
    std::vector<float> all(count * dims);
    for (std::size_t p = 0; p < count; ++p)
      for (std::size_t d = 0; d < dims; ++d) {
        double sum = 0;
        for (std::size_t b = 0; b < n; ++b) sum += axes_[d * n + b] * centred[p * n + b];
        all[p * dims + d] = static_cast<float>(sum * norms[p]);
      }
    pool_ = unlikePool(all, count, dims,
                       static_cast<std::size_t>(std::max(64.0, PoolBudget / std::max(cells, 1))));
    for (std::size_t d = 0; d < dims; ++d)
      for (int p : pool_) places_.push_back(all[static_cast<std::size_t>(p) * dims + d]);
  }

  // The character for a cell of `colours` that holds `current`.
  int choose(const float* colours, int current, Best& best, CoverRoom& room,
             std::vector<float>& scores) const {
    const std::size_t n = static_cast<std::size_t>(n_), dims = static_cast<std::size_t>(dims_);
    // The cell's colours about their mean, in the axes; the axes are weighed by the blocks'
    // shares already, and each sums to `axisSums_` over the blocks.
    float turned[3][MaxAxes];
    for (std::size_t k = 0; k < 3; ++k) {
      float mean = 0;
      for (std::size_t b = 0; b < n; ++b)
        mean += static_cast<float>(blocks_.weight[b]) * colours[3 * b + k];
      for (std::size_t d = 0; d < dims; ++d) {
        const float* axis = weighedAxes_.data() + d * n;
        float sum = 0;
        for (std::size_t b = 0; b < n; ++b) sum += axis[b] * colours[3 * b + k];
        turned[k][d] = sum - mean * axisSums_[d];
      }
    }
    // The components mostly vary together: every character is scored along their widest
    // direction first, one product each, and the best few are then fitted in full.
    const Triple way = widestDirection(turned, dims);
    float along[MaxAxes];
    for (std::size_t d = 0; d < dims; ++d)
      along[d] = way.x * turned[0][d] + way.y * turned[1][d] + way.z * turned[2][d];
    const std::size_t count = pool_.size();
    scores.resize(count);
    float* const score = scores.data();
    for (std::size_t p = 0; p < count; ++p) score[p] = places_[p] * along[0];
    for (std::size_t d = 1; d < dims; ++d) {
      const float* const row = places_.data() + d * count;
      const float a = along[d];
      for (std::size_t p = 0; p < count; ++p) score[p] += row[p] * a;
    }
    best.clear();
    for (std::size_t k = 0; k < count; ++k) best.offer(score[k] * score[k], pool_[k]);
    double least =
        fitCell(colours, room.make(layouts_.of(blocks_.side, current), blocks_, fit_.gain), blocks_,
                fit_)
            .error;
    int chosen = current;
    for (const auto& [score, p] : best.items()) {
      if (p == current) continue;
      const double error =
          fitCell(colours, room.make(layouts_.of(blocks_.side, p), blocks_, fit_.gain), blocks_,
                  fit_)
              .error;
      if (error < least || (error == least && chosen != current && p < chosen))
        least = error, chosen = p;
    }
    return chosen;
  }

 private:
  const GlyphLayouts& layouts_;
  const CellBlocks& blocks_;
  const ColourFit& fit_;
  int n_;
  int dims_ = 0;
  std::vector<float> axes_;  // dims_ x n_, one axis per row
  // The axes with each block weighed by the root of its share, and the sum of each.
  std::vector<float> weighedAxes_;
  std::vector<float> axisSums_;
  std::vector<int> pool_;  // the characters open to the choice, in database order
  // Each pooled character's ink in the axes, over its spread's root: axis by axis, each for
  // every character in a row.
  std::vector<float> places_;
};

}  // namespace

CellColourPairs fitColourPairs(const CellColourBlocks& cells, const GlyphLayouts& layouts,
                               const std::vector<int>& positions, const ColourFit& fit,
                               int threads) {
  const CharGrid& grid = cells.grid();
  CellColourPairs pairs;
  pairs.resize(grid.NumLine, grid.NumChar);
  const CellBlocks& blocks = cells.blocks();
  const Covers covers(layouts, blocks, fit.gain, positions, threads);
  inShares(grid.NumLine, threads, [&](int from, int to) {
    std::vector<float> colours(static_cast<std::size_t>(blocks.count()) * 3);
    for (int i = from; i < to; ++i)
      for (int j = 0; j < grid.NumChar; ++j) {
        const std::size_t c = static_cast<std::size_t>(i) * static_cast<std::size_t>(grid.NumChar) +
                              static_cast<std::size_t>(j);
        const Cover& cover = covers.of(positions[c]);
        cells.coloursOf(c, colours.data());
        pairs.at(i, j) = pairOf(fitCell(colours.data(), cover, blocks, fit), cover, cells.space());
      }
  });
  return pairs;
}

std::vector<int> chooseByColours(const CellColourBlocks& cells, const GlyphLayouts& layouts,
                                 std::vector<int> positions, const ColourFit& fit, int threads) {
  const CellBlocks& blocks = cells.blocks();
  if (blocks.count() < 2 || fit.shortlist < 1) return positions;
  ColourFit bounded = fit;
  bounded.axes = std::clamp(fit.axes, 1, MaxAxes);
  const ColourChooser chooser(layouts, blocks, bounded, static_cast<int>(positions.size()),
                              threads);
  inShares(static_cast<int>(positions.size()), threads, [&](int from, int to) {
    Best best(bounded.shortlist);
    CoverRoom room;
    std::vector<float> scores;
    std::vector<float> colours(static_cast<std::size_t>(blocks.count()) * 3);
    for (int c = from; c < to; ++c) {
      const std::size_t at = static_cast<std::size_t>(c);
      cells.coloursOf(at, colours.data());
      positions[at] = chooser.choose(colours.data(), positions[at], best, room, scores);
    }
  });
  return positions;
}

}  // namespace zenbrio
