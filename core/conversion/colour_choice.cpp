#include "core/conversion/colour_pairs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/conversion/colour_cover.h"
#include "core/conversion/colour_space.h"
#include "core/conversion/parallel_shares.h"
#include "core/shape/principal_axes.h"

namespace zenbrio {

namespace {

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
