#include "core/shape/first_choice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/conversion/parallel_shares.h"

namespace zenbrio {

namespace {

// The few items of least cost, least first: equal costs keep the lesser item first.
template <typename Item>
class Shortlist {
 public:
  static constexpr int Capacity = MaxCandidates;

  explicit Shortlist(int size) : size_(std::min(size, Capacity)) {}
  int size() const { return count_; }
  const Item& item(int k) const { return items_[k]; }
  // The cost an item must not exceed to come in.
  float limit() const { return count_ < size_ ? INFINITY : costs_[size_ - 1]; }
  bool takes(float cost) const { return count_ < size_ || cost < costs_[size_ - 1]; }
  bool takes(float cost, const Item& item) const {
    return count_ < size_ || cost < costs_[size_ - 1] ||
           (cost == costs_[size_ - 1] && item < items_[size_ - 1]);
  }
  bool holds(const Item& item) const {
    return std::find(items_, items_ + count_, item) != items_ + count_;
  }
  void add(float cost, const Item& item) {
    int at = count_ < size_ ? count_++ : size_ - 1;
    for (; at > 0 && (cost < costs_[at - 1] || (cost == costs_[at - 1] && item < items_[at - 1]));
         --at) {
      costs_[at] = costs_[at - 1];
      items_[at] = items_[at - 1];
    }
    costs_[at] = cost;
    items_[at] = item;
  }

 private:
  int size_;
  int count_ = 0;
  float costs_[Capacity];
  Item items_[Capacity];
};

// Whether any of `count` values is at most `bound`. A mask rather than a bool, and with a fixed
// count, the compiler turns it into a few wide compares.
template <int Count>
bool anyAtMost(const float* values, float bound) {
  int any = 0;
  for (int k = 0; k < Count; ++k) any |= values[k] <= bound ? -1 : 0;
  return any != 0;
}

bool anyAtMost(const float* values, int count, float bound) {
  int any = 0;
  for (int k = 0; k < count; ++k) any |= values[k] <= bound ? -1 : 0;
  return any != 0;
}

// Calls `visit(k)` for every k whose cost is at most `limit()`, in order, `limit()` read anew
// after each visit. Costs above it are passed over thirty-two at a time: most are.
template <typename Limit, typename Visit>
void visitBelow(const std::vector<float>& costs, const Limit& limit, const Visit& visit) {
  constexpr int Run = 32;
  const int count = static_cast<int>(costs.size());
  for (int from = 0; from < count; from += Run) {
    const int to = std::min(from + Run, count);
    const float bound = limit();
    const float* run = costs.data() + from;
    if (!(to - from == Run ? anyAtMost<Run>(run, bound) : anyAtMost(run, to - from, bound)))
      continue;
    for (int k = from; k < to; ++k)
      if (costs[static_cast<std::size_t>(k)] <= limit()) visit(k);
  }
}

// The widest axes, which every candidate of a band is first judged by.
constexpr int HeadAxes = 5;

// The candidates' columns from the first of a band on: their ink, their head axes (each axis
// a row of `stride` values), the length of their other axes and their own costs.
struct HeadColumns {
  const float* inks;
  const float* heads;
  std::size_t stride;
  const float* tailLengths;
  const float* own;
};

// A cell's side of the comparison: the weight of the ink's difference, its level, its head axes,
// the length of its other axes and its weight of the candidates' own costs.
struct HeadTarget {
  float tone;
  float level;
  const float* heads;
  float tailLength;
  float ownWeight;
};

// Each of `count` candidates' tone and head axes against the cell's into `partial`, and the
// least that its whole distance can be into `least`, in one pass.
void headCosts(const HeadColumns& columns, const HeadTarget& cell, std::size_t count,
               float* __restrict partial, float* __restrict least) {
  float t[HeadAxes];
  std::copy_n(cell.heads, HeadAxes, t);
  for (std::size_t k = 0; k < count; ++k) {
    const float tone = columns.inks[k] - cell.level;
    float sum = cell.tone * tone * tone + cell.ownWeight * columns.own[k];
    for (int d = 0; d < HeadAxes; ++d) {
      const float gap = columns.heads[static_cast<std::size_t>(d) * columns.stride + k] - t[d];
      sum += gap * gap;
    }
    partial[k] = sum;
    // A little below the bound, so that rounding never passes over a candidate that counts.
    const float gap = columns.tailLengths[k] - cell.tailLength;
    least[k] = sum + 0.999f * gap * gap;
  }
}

// Room for the costs of one cell's band, one per thread: each candidate's tone and head axes,
// and the least its whole distance can be.
struct BandCosts {
  std::vector<float> partial;
  std::vector<float> least;
};

// The best few characters for one cell among those whose ink lies within the band around the
// cell's level (those of the nearest ink when none does). Every candidate is first judged by
// its tone and the widest axes only, read in a row for all of them, with the least that its
// other axes can add: the difference of their lengths, squared. The full distance is then
// worked out only for those that could still beat the few best so far.
class CellChooser {
 public:
  CellChooser(const InkOrder& order, const std::vector<float>& shapes, int dims,
              const ShapeFit& fit, double band, const std::vector<float>& own)
      : order_(order),
        dims_(dims),
        head_(std::min(dims, HeadAxes)),
        tone_(static_cast<float>(fit.tone / (CanvasArea * CanvasArea))),
        band_(band) {
    heads_.resize(static_cast<std::size_t>(HeadAxes) * static_cast<std::size_t>(order.size()));
    for (int rank = 0; rank < order.size(); ++rank) {
      const float* shape = shapes.data() + static_cast<std::ptrdiff_t>(order.position(rank)) * dims;
      for (int d = 0; d < HeadAxes; ++d)
        heads_[static_cast<std::size_t>(d) * static_cast<std::size_t>(order.size()) +
               static_cast<std::size_t>(rank)] = d < head_ ? shape[d] : 0.f;
      tails_.insert(tails_.end(), shape + head_, shape + dims);
      tailLengths_.push_back(lengthOf(shape + head_, dims - head_));
      inks_.push_back(static_cast<float>(order.ink(rank)));
      own_.push_back(own.empty() ? 0.f : own[static_cast<std::size_t>(order.position(rank))]);
    }
  }

  // The `kept.size()` best characters (database positions), best first; -1 where the band
  // holds fewer.
  void choose(const std::vector<float>& target, double level, float ownWeight, BandCosts& costs,
              std::vector<int>& kept) const {
    int first = order_.firstFrom(level - band_);
    int last = order_.firstAbove(level + band_) - 1;
    if (first > last) {  // none in the band: those of the nearest ink
      const int nearest = order_.ink(order_.nearest(level));
      first = order_.firstFrom(nearest);
      last = order_.firstAbove(nearest) - 1;
    }
    judgeHeads(target, static_cast<float>(level), ownWeight, first, last, costs);
    const std::vector<float>& partial = costs.partial;
    const std::vector<float>& least = costs.least;
    const int keep = static_cast<int>(kept.size());
    // Those of least cost at least first, so that the limit is tight from the start.
    Shortlist<int> seeds(keep);
    visitBelow(
        least, [&] { return seeds.limit(); },
        [&](int k) {
          if (seeds.takes(least[static_cast<std::size_t>(k)]))
            seeds.add(least[static_cast<std::size_t>(k)], k);
        });
    Shortlist<int> best(keep);
    for (int s = 0; s < seeds.size(); ++s) {
      const int rank = first + seeds.item(s);
      best.add(fullCost(rank, first, target, partial, INFINITY), order_.position(rank));
    }
    visitBelow(
        least, [&] { return best.limit(); },
        [&](int k) {
          if (seeds.holds(k)) return;
          const float cost = fullCost(first + k, first, target, partial, best.limit());
          if (best.takes(cost, order_.position(first + k)))
            best.add(cost, order_.position(first + k));
        });
    for (int k = 0; k < keep; ++k)
      kept[static_cast<std::size_t>(k)] = k < best.size() ? best.item(k) : -1;
  }

 private:
  static float lengthOf(const float* values, int count) {
    float sum = 0;
    for (int d = 0; d < count; ++d) sum += values[d] * values[d];
    return std::sqrt(sum);
  }

  void judgeHeads(const std::vector<float>& target, float level, float ownWeight, int first,
                  int last, BandCosts& costs) const {
    const std::size_t count = static_cast<std::size_t>(last - first) + 1;
    costs.partial.resize(count);
    costs.least.resize(count);
    // The axes past the target's own are zero on both sides, and add nothing.
    float t[HeadAxes];
    for (int d = 0; d < HeadAxes; ++d) t[d] = d < head_ ? target[static_cast<std::size_t>(d)] : 0.f;
    headCosts({.inks = inks_.data() + first,
               .heads = heads_.data() + first,
               .stride = static_cast<std::size_t>(order_.size()),
               .tailLengths = tailLengths_.data() + first,
               .own = own_.data() + first},
              {.tone = tone_,
               .level = level,
               .heads = t,
               .tailLength = lengthOf(target.data() + head_, dims_ - head_),
               .ownWeight = ownWeight},
              count, costs.partial.data(), costs.least.data());
  }
  // The whole distance of `rank`, or a part of it once that is above `limit`.
  float fullCost(int rank, int first, const std::vector<float>& target,
                 const std::vector<float>& partial, float limit) const {
    const int rest = dims_ - head_;
    const float* tail = tails_.data() + static_cast<std::ptrdiff_t>(rank) * rest;
    float cost = partial[static_cast<std::size_t>(rank - first)];
    for (int d = 0; d < rest && cost <= limit; ++d) {
      const float gap =
          tail[d] - target[static_cast<std::size_t>(head_) + static_cast<std::size_t>(d)];
      cost += gap * gap;
    }
    return cost;
  }

  const InkOrder& order_;
  int dims_;
  int head_;
  float tone_;
  double band_;
  // The widest axes, each for every rank in a row, axis after axis; zero past the shapes' own.
  std::vector<float> heads_;
  std::vector<float> tails_;        // the other axes, rank by rank
  std::vector<float> tailLengths_;  // their length, rank by rank
  std::vector<float> inks_;
  std::vector<float> own_;  // each rank's own cost
};

}  // namespace

void chooseAlone(int blocks, const ShapeSpace& space, const InkOrder& order, const ShapeFit& fit,
                 double band, const std::vector<float>& own, CellCandidates& cells, int threads) {
  const CellChooser chooser(order, space.shapes(), space.dims(), fit, band, own);
  const std::size_t n = static_cast<std::size_t>(blocks);
  const int count = static_cast<int>(cells.levels.size());
  inShares(count, threads, [&](int from, int to) {
    std::vector<float> target(n), placed;
    BandCosts costs;
    std::vector<int> kept(static_cast<std::size_t>(cells.keep));
    for (int c = from; c < to; ++c) {
      const std::size_t at = static_cast<std::size_t>(c);
      std::copy_n(cells.targets.begin() + static_cast<std::ptrdiff_t>(at * n), n, target.begin());
      space.place(target, placed);
      chooser.choose(placed, cells.levels[at],
                     cells.ownWeights.empty() ? 1.f : cells.ownWeights[at], costs, kept);
      std::copy(kept.begin(), kept.end(),
                cells.positions.begin() + static_cast<std::ptrdiff_t>(at) * cells.keep);
    }
  });
}

}  // namespace zenbrio
