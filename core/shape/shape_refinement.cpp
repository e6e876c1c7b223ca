#include "core/shape/shape_refinement.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

#include "core/conversion/parallel_shares.h"

namespace zenbrio {

namespace {

std::size_t unsign(int index) {
  return static_cast<std::size_t>(index);
}

// A square or oblong of values, row by row.
struct Plane {
  int width = 0;
  int height = 0;
  std::unique_ptr<float[]> values;

  // All zero, or, for a plane written whole before it is read, as the memory was found.
  Plane(int w, int h, bool cleared = true)
      : width(w),
        height(h),
        values(cleared ? std::make_unique<float[]>(size())
                       : std::unique_ptr<float[]>(new float[size()])) {}
  std::size_t size() const { return unsign(width) * unsign(height); }
  float& at(int y, int x) { return values[unsign(y) * unsign(width) + unsign(x)]; }
  float at(int y, int x) const { return values[unsign(y) * unsign(width) + unsign(x)]; }
};

// The cost's form applied to `plane`, into `form` of the same size: each block times its weight
// (its share of its cell, the cells' pattern of blocks running on beyond the grid, as over white
// paper), and `pair` times its differences from its neighbours. `offset` is where a cell's first
// block lies.
void formOf(const Plane& plane, const BlockGrid& grid, int offset, int threads, Plane& form) {
  const int side = grid.side;
  const float pair = static_cast<float>(grid.pair);
  // A large plane is shared out by lines: each line of the form depends on the plane alone.
  const int most = plane.width * plane.height >= LargeGrid ? threads : 1;
  inShares(plane.height, most, [&](int from, int to) {
    std::vector<float> weights;  // of the blocks of a line, by their column
    for (int y = from; y < to; ++y) {
      const int by = ((y - offset) % side + side) % side;
      weights.clear();
      for (int x = 0, bx = (-offset % side + side) % side; x < plane.width;
           ++x, bx = bx + 1 == side ? 0 : bx + 1)
        weights.push_back(static_cast<float>(grid.weights[unsign(by * side + bx)]));
      const float* row = &plane.values[unsign(y) * unsign(plane.width)];
      float* out = &form.at(y, 0);
      for (int x = 0; x < plane.width; ++x) {
        const float v = row[x];
        float sum = weights[unsign(x)] * v;
        if (y > 0) sum += pair * (v - row[x - plane.width]);
        if (y + 1 < plane.height) sum += pair * (v - row[x + plane.width]);
        if (x > 0) sum += pair * (v - row[x - 1]);
        if (x + 1 < plane.width) sum += pair * (v - row[x + 1]);
        out[x] = sum;
      }
    }
  });
}

// What a character's ink does to the cost wherever it is placed: with A its blurred ink and Q
// the cost's form, `pull` is Q A blurred once more, over the cell and as far around it as that
// reaches, and `self` is <A, Q A>.
struct Influence {
  std::vector<float> pull;
  float self = 0;
};

// With a character of blurred ink A in a cell, the cost of the whole text's residual D (blurred
// ink less blurred targets) is, beside a constant, 2 <A, Q D'> + <A, Q A>, D' the residual
// without the cell's character. Since the blur is its own transpose, <A, Q D'> is the
// character's blocks against P - pull(current) at the cell, P being Q D blurred once more. So P
// is all that is kept, and a change of character adds the difference of two pulls to it.
class NeighbourChoice {
 public:
  NeighbourChoice(const BlockGrid& grid, const GaussianBlur& blur, const GlyphLayouts& layouts,
                  const CellCandidates& candidates, ToneTerm tone, int threads)
      : grid_(grid),
        blur_(blur),
        layouts_(layouts),
        candidates_(candidates),
        tone_(tone),
        threads_(threads),
        reach_(2 * blur.radius() + 1),
        span_(grid.side + 2 * reach_),
        pulled_(grid.chars * grid.side + 2 * reach_, grid.lines * grid.side + 2 * reach_),
        influences_(unsign(layouts.count())),
        chosen_(unsign(grid.cells())),
        unsettled_(unsign(grid.cells())) {
    for (std::atomic<bool>& unsettled : unsettled_) unsettled.store(true);
    measureInfluences();
    for (int c = 0; c < grid.cells(); ++c) chosen_[unsign(c)] = candidate(c, 0);
    firstPull();
  }

  // Every cell chosen again once. Cells `stride` apart along both sides change none of each
  // other's blocks, so each such set is chosen on several threads at once, in the same result.
  // A cell whose neighbours have kept their characters since it was last chosen would choose
  // the same again, and is passed over.
  void sweep() {
    const int side = grid_.side;
    const int stride = 1 + (2 * reach_ + side - 1) / side;
    for (int fromLine = 0; fromLine < stride; ++fromLine)
      for (int fromChar = 0; fromChar < stride; ++fromChar) {
        const int lines = (grid_.lines - fromLine + stride - 1) / stride;
        inShares(lines, threads_, [&](int from, int to) {
          for (int n = from; n < to; ++n)
            for (int j = fromChar; j < grid_.chars; j += stride) {
              const int cell = (fromLine + n * stride) * grid_.chars + j;
              if (unsettled_[unsign(cell)].exchange(false, std::memory_order_relaxed) &&
                  chooseCell(cell))
                unsettleAround(cell);
            }
        });
      }
  }

  const std::vector<int>& chosen() const { return chosen_; }

 private:
  int ranks() const { return candidates_.weighed > 0 ? candidates_.weighed : candidates_.keep; }
  int candidate(int cell, int rank) const {
    return candidates_.positions[unsign(cell * candidates_.keep + rank)];
  }

  void measureInfluences() {
    std::vector<int> used;
    std::vector<bool> seen(influences_.size(), false);
    for (int c = 0; c < grid_.cells(); ++c)
      for (int rank = 0; rank < ranks(); ++rank) {
        const int p = candidate(c, rank);
        if (p >= 0 && !seen[unsign(p)]) {
          seen[unsign(p)] = true;
          used.push_back(p);
        }
      }
    // A pull is linear in the blocks: the pulls of a lone full block, one for each place in
    // the cell, make up every character's.
    std::vector<Plane> unit;
    unit.reserve(unsign(grid_.blocks()));
    for (int b = 0; b < grid_.blocks(); ++b) unit.push_back(pullOfBlock(b));
    inShares(static_cast<int>(used.size()), threads_, [&](int from, int to) {
      for (int u = from; u < to; ++u)
        influences_[unsign(used[unsign(u)])] = influenceOf(used[unsign(u)], unit);
    });
  }

  Plane pullOfBlock(int block) const {
    Plane ink(span_, span_);
    ink.at(block / grid_.side + reach_, block % grid_.side + reach_) = 1.f;
    blur_.apply(ink.values.get(), span_, span_);
    Plane pull(span_, span_);
    formOf(ink, grid_, reach_, threads_, pull);
    blur_.apply(pull.values.get(), span_, span_);
    return pull;
  }

  // <A, Q A> is <the character's blocks, its pull>, the blur being its own transpose.
  Influence influenceOf(int position, const std::vector<Plane>& unit) const {
    const int side = grid_.side;
    const float* layout = layouts_.of(side, position);
    Influence influence;
    influence.pull.assign(unsign(span_ * span_), 0.f);
    for (int b = 0; b < grid_.blocks(); ++b) {
      const float share = layout[b];
      if (share == 0.f) continue;
      const float* __restrict from = unit[unsign(b)].values.get();
      float* __restrict to = influence.pull.data();
      for (int v = 0; v < span_ * span_; ++v) to[v] += share * from[v];
    }
    double self = 0;
    for (int b = 0; b < grid_.blocks(); ++b)
      self += layout[b] * influence.pull[unsign((b / side + reach_) * span_ + b % side + reach_)];
    influence.self = static_cast<float>(self);
    return influence;
  }

  // P for the first choices: their raw blocks less the targets, blurred, the form applied,
  // blurred again.
  void firstPull() {
    const int side = grid_.side;
    for (int c = 0; c < grid_.cells(); ++c) {
      const int top = c / grid_.chars * side + reach_, left = c % grid_.chars * side + reach_;
      const float* layout = layouts_.of(side, chosen_[unsign(c)]);
      for (int b = 0; b < grid_.blocks(); ++b)
        pulled_.at(top + b / side, left + b % side) =
            layout[b] - candidates_.targets[unsign(c * grid_.blocks() + b)];
    }
    // Two planes in turn: each is the other's room for the blur's pass along the lines.
    Plane formed(pulled_.width, pulled_.height, false);
    blur_.apply(pulled_.values.get(), pulled_.width, pulled_.height, formed.values.get());
    formOf(pulled_, grid_, reach_, threads_, formed);
    blur_.apply(formed.values.get(), formed.width, formed.height, pulled_.values.get());
    std::swap(pulled_, formed);
  }

  void addPull(int cell, int position, float sign) {
    const float* pull = influences_[unsign(position)].pull.data();
    const int top = cell / grid_.chars * grid_.side, left = cell % grid_.chars * grid_.side;
    for (int y = 0; y < span_; ++y) {
      float* row = &pulled_.at(top + y, left);
      for (int x = 0; x < span_; ++x) row[x] += sign * pull[y * span_ + x];
    }
  }

  // The cells whose pull reaches this one's blocks.
  void unsettleAround(int cell) {
    const int cells = (reach_ + grid_.side - 1) / grid_.side;
    const int line = cell / grid_.chars, character = cell % grid_.chars;
    for (int i = std::max(0, line - cells); i <= std::min(grid_.lines - 1, line + cells); ++i)
      for (int j = std::max(0, character - cells);
           j <= std::min(grid_.chars - 1, character + cells); ++j)
        if (i != line || j != character)
          unsettled_[unsign(i * grid_.chars + j)].store(true, std::memory_order_relaxed);
  }

  // Whether the cell took another character.
  bool chooseCell(int cell) {
    const int side = grid_.side;
    const int top = cell / grid_.chars * side + reach_, left = cell % grid_.chars * side + reach_;
    const int current = chosen_[unsign(cell)];
    const float* own = influences_[unsign(current)].pull.data();
    float rest[MaxLayoutSide * MaxLayoutSide];
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        rest[y * side + x] = pulled_.at(top + y, left + x) - own[(y + reach_) * span_ + x + reach_];
    const double level = candidates_.levels[unsign(cell)];
    const float ownWeight =
        candidates_.ownWeights.empty() ? 1.f : candidates_.ownWeights[unsign(cell)];
    int best = current;
    float bestCost = INFINITY;
    for (int rank = 0; rank < ranks(); ++rank) {
      const int p = candidate(cell, rank);
      if (p < 0) break;
      const float* layout = layouts_.of(side, p);
      float dot = 0;
      for (int b = 0; b < grid_.blocks(); ++b) dot += layout[b] * rest[b];
      const double gap = tone_.inks[unsign(p)] - level;
      const float cost = 2 * dot + influences_[unsign(p)].self +
                         static_cast<float>(tone_.weight * gap * gap) +
                         (tone_.own ? ownWeight * (*tone_.own)[unsign(p)] : 0.f);
      if (cost < bestCost || (cost == bestCost && p < best)) {
        bestCost = cost;
        best = p;
      }
    }
    if (best == current) return false;
    addPull(cell, current, -1.f);
    addPull(cell, best, 1.f);
    chosen_[unsign(cell)] = best;
    return true;
  }

  const BlockGrid& grid_;
  const GaussianBlur& blur_;
  const GlyphLayouts& layouts_;
  const CellCandidates& candidates_;
  ToneTerm tone_;
  int threads_;
  int reach_;  // how far a character's pull reaches beyond its cell, in blocks
  int span_;   // the side of a pull
  Plane pulled_;
  std::vector<Influence> influences_;
  std::vector<int> chosen_;
  std::vector<std::atomic<bool>> unsettled_;
};

}  // namespace

std::vector<int> chooseWithNeighbours(const BlockGrid& grid, const GaussianBlur& blur,
                                      const GlyphLayouts& layouts, const CellCandidates& candidates,
                                      ToneTerm tone, int sweeps, int threads) {
  if (grid.cells() == 0) return {};
  NeighbourChoice choice(grid, blur, layouts, candidates, tone, threads);
  for (int s = 0; s < sweeps; ++s) choice.sweep();
  return choice.chosen();
}

}  // namespace zenbrio
