#include "core/shape/shape_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

#include "core/conversion/darkness.h"
#include "core/conversion/parallel_shares.h"
#include "core/shape/gaussian_blur.h"
#include "core/shape/principal_axes.h"
#include "core/shape/shape_refinement.h"

namespace zenbrio {

namespace {

constexpr double CanvasArea = 55.0 * 55.0;
// Blocks over the whole grid, within which the blocks per cell side grow as cells get fewer.
constexpr int BlockBudget = 200000;
// Principal axes compared; under the blur the narrower ones hold next to nothing.
constexpr int KeptAxes = 32;
// Characters each cell keeps from its choice alone for the choice beside its neighbours; more
// change next to nothing.
constexpr int Keep = 4;

// The block grid of one cell side: which block each pixel offset falls in, and each block's
// share of the cell's area.
struct CellBlocks {
  int side = 1;
  std::vector<int> blockOf;
  std::vector<double> weight;

  CellBlocks(int cellPixel, int most) : side(std::clamp(cellPixel, 1, most)) {
    for (int b = 0; b < side; ++b)
      for (int d = blockStart(b, side, cellPixel); d < blockStart(b + 1, side, cellPixel); ++d)
        blockOf.push_back(b);
    std::vector<int> length(static_cast<std::size_t>(side), 0);
    for (int b : blockOf) ++length[static_cast<std::size_t>(b)];
    const double area = double(cellPixel) * cellPixel;
    for (int by = 0; by < side; ++by)
      for (int bx = 0; bx < side; ++bx)
        weight.push_back(length[static_cast<std::size_t>(by)] *
                         length[static_cast<std::size_t>(bx)] / area);
  }
  int count() const { return side * side; }
};

// The darkness of the blocks of every cell of one grid line, block by block along each row.
std::vector<int64_t> lineBlockDarkness(const PixelView& picture, const CharGrid& grid, int line,
                                       const CellBlocks& blocks) {
  const int cells = blocks.count();
  std::vector<int64_t> sums(static_cast<std::size_t>(grid.NumChar * cells), 0);
  const int c = grid.CellPixel;
  std::vector<int> ends;
  for (int b = 1; b <= blocks.side; ++b) ends.push_back(blockStart(b, blocks.side, c));
  for (int dy = 0; dy < c; ++dy) {
    const uint32_t* pixel = picture.pixels + (std::ptrdiff_t{line} * c + dy) * picture.stride;
    const int rowBase = blocks.blockOf[static_cast<std::size_t>(dy)] * blocks.side;
    for (int j = 0; j < grid.NumChar; ++j) {
      int64_t* cell = sums.data() + static_cast<std::ptrdiff_t>(j) * cells + rowBase;
      int dx = 0;
      for (int bx = 0; bx < blocks.side; ++bx) {
        int run = 0;
        for (const int end = ends[static_cast<std::size_t>(bx)]; dx < end; ++dx)
          run += darknessOf(pixel[dx]);
        cell[bx] += run;
      }
      pixel += c;
    }
  }
  return sums;
}

// The cell mapping's scale: darkness to ratio to ink, as the ink mapping does it.
struct InkScale {
  DarknessRange range;
  double blackCell;
  const CharDataBase& dataBase;

  double ratio(double dark) const { return cellRatio(range, blackCell, dark); }
  double ink(double ratio) const {
    return (dataBase.DotsMax - dataBase.DotsMin) * ratio + dataBase.DotsMin;
  }
  int level(double dark) const { return levelOf(dataBase, ratio(dark)); }
};

// The database's positions in ascending ink, equal inks in database order, so that a band of
// ink is one run of them.
class InkOrder {
 public:
  explicit InkOrder(const CharDataBase& dataBase) {
    positions_.resize(static_cast<std::size_t>(dataBase.CharCount));
    std::iota(positions_.begin(), positions_.end(), 0);
    std::stable_sort(positions_.begin(), positions_.end(), [&](int a, int b) {
      return dataBase.CharDots[static_cast<std::size_t>(a)] <
             dataBase.CharDots[static_cast<std::size_t>(b)];
    });
    for (int p : positions_) inks_.push_back(dataBase.CharDots[static_cast<std::size_t>(p)]);
  }
  int size() const { return static_cast<int>(positions_.size()); }
  int position(int rank) const { return positions_[static_cast<std::size_t>(rank)]; }
  int ink(int rank) const { return inks_[static_cast<std::size_t>(rank)]; }
  // The first rank whose ink is at least `ink`, or above `ink`; size() when there is none.
  int firstFrom(double ink) const {
    return static_cast<int>(std::lower_bound(inks_.begin(), inks_.end(), ink) - inks_.begin());
  }
  int firstAbove(double ink) const {
    return static_cast<int>(std::upper_bound(inks_.begin(), inks_.end(), ink) - inks_.begin());
  }
  // A rank of the ink nearest to `ink`, the lighter of two as near.
  int nearest(double ink) const {
    const int above = std::min(firstFrom(ink), size() - 1);
    if (above == 0 || this->ink(above) - ink < ink - this->ink(above - 1)) return above;
    return above - 1;
  }

 private:
  std::vector<int> positions_;
  std::vector<int> inks_;
};

// The few items of least cost, least first: equal costs keep the lesser item first.
template <typename Item>
class Shortlist {
 public:
  static constexpr int Capacity = 8;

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

// Calls `visit(k)` for every k whose cost is at most `limit()`, in order, `limit()` read anew
// after each visit. Costs above it are passed over sixteen at a time: most are.
template <typename Limit, typename Visit>
void visitBelow(const std::vector<float>& costs, const Limit& limit, const Visit& visit) {
  constexpr int Run = 16;
  const int count = static_cast<int>(costs.size());
  for (int from = 0; from < count; from += Run) {
    const int to = std::min(from + Run, count);
    const float bound = limit();
    bool any = false;
    for (int k = from; k < to; ++k) any |= costs[static_cast<std::size_t>(k)] <= bound;
    if (!any) continue;
    for (int k = from; k < to; ++k)
      if (costs[static_cast<std::size_t>(k)] <= limit()) visit(k);
  }
}

// The best few characters for one cell among those whose ink lies within the band around the
// cell's level (those of the nearest ink when none does). Every candidate is first judged by
// its tone and the widest axes only, read in a row for all of them; the full distance is then
// worked out only for those that could still beat the few best so far.
class CellChooser {
 public:
  static constexpr int HeadAxes = 5;

  CellChooser(const InkOrder& order, const std::vector<float>& shapes, int dims,
              const ShapeFit& fit, double band)
      : order_(order),
        dims_(dims),
        head_(std::min(dims, HeadAxes)),
        tone_(static_cast<float>(fit.tone / (CanvasArea * CanvasArea))),
        band_(band) {
    heads_.resize(static_cast<std::size_t>(head_));
    for (int rank = 0; rank < order.size(); ++rank) {
      const float* shape = shapes.data() + static_cast<std::ptrdiff_t>(order.position(rank)) * dims;
      for (int d = 0; d < head_; ++d) heads_[static_cast<std::size_t>(d)].push_back(shape[d]);
      tails_.insert(tails_.end(), shape + head_, shape + dims);
      inks_.push_back(static_cast<float>(order.ink(rank)));
    }
  }

  // The `kept.size()` best characters (database positions), best first; -1 where the band
  // holds fewer. `partial` is room for the head costs of the band, one per thread.
  void choose(const std::vector<float>& target, double level, std::vector<float>& partial,
              std::vector<int>& kept) const {
    int first = order_.firstFrom(level - band_);
    int last = order_.firstAbove(level + band_) - 1;
    if (first > last) {  // none in the band: those of the nearest ink
      const int nearest = order_.ink(order_.nearest(level));
      first = order_.firstFrom(nearest);
      last = order_.firstAbove(nearest) - 1;
    }
    judgeHeads(target, static_cast<float>(level), first, last, partial);
    const int keep = static_cast<int>(kept.size());
    // Those of least partial cost first, so that the limit is tight from the start.
    Shortlist<int> seeds(keep);
    visitBelow(
        partial, [&] { return seeds.limit(); },
        [&](int k) {
          if (seeds.takes(partial[static_cast<std::size_t>(k)]))
            seeds.add(partial[static_cast<std::size_t>(k)], k);
        });
    Shortlist<int> best(keep);
    for (int s = 0; s < seeds.size(); ++s) {
      const int rank = first + seeds.item(s);
      best.add(fullCost(rank, first, target, partial, INFINITY), order_.position(rank));
    }
    visitBelow(
        partial, [&] { return best.limit(); },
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
  void judgeHeads(const std::vector<float>& target, float level, int first, int last,
                  std::vector<float>& partial) const {
    partial.resize(static_cast<std::size_t>(last - first) + 1);
    for (int rank = first; rank <= last; ++rank) {
      const float gap = inks_[static_cast<std::size_t>(rank)] - level;
      partial[static_cast<std::size_t>(rank - first)] = tone_ * gap * gap;
    }
    for (int d = 0; d < head_; ++d) {
      const float* head = heads_[static_cast<std::size_t>(d)].data() + first;
      const float t = target[static_cast<std::size_t>(d)];
      for (std::size_t k = 0; k < partial.size(); ++k) {
        const float gap = head[k] - t;
        partial[k] += gap * gap;
      }
    }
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
  std::vector<std::vector<float>> heads_;  // the widest axes, each for every rank in a row
  std::vector<float> tails_;               // the other axes, rank by rank
  std::vector<float> inks_;
};

// The ink share that each block of a cell asks for, its darkness mapped as a whole cell of that
// darkness would be; returns the cell's mean share.
double blockTargets(const int64_t* sums, const CellBlocks& blocks, const InkScale& scale,
                    float* target) {
  double mean = 0;
  for (int b = 0; b < blocks.count(); ++b) {
    const double weight = blocks.weight[static_cast<std::size_t>(b)];
    const double share = scale.ink(scale.ratio(sums[b] / weight)) / CanvasArea;
    target[b] = static_cast<float>(share);
    mean += weight * share;
  }
  return mean;
}

// The cost of a difference of blurred blocks: each block's difference weighed by its share of
// the cell, and the difference between neighbouring blocks by `pair`, since an edge that
// runs the wrong way is what the eye notices first. Given as the matrix R with |R x|^2 the cost
// of x (the transposed Cholesky factor of the cost's form).
std::vector<double> costRoot(const CellBlocks& blocks, double pair) {
  const std::size_t n = static_cast<std::size_t>(blocks.count());
  const std::size_t side = static_cast<std::size_t>(blocks.side);
  std::vector<double> form(n * n, 0);
  for (std::size_t b = 0; b < n; ++b) form[b * n + b] = blocks.weight[b];
  const auto link = [&](std::size_t a, std::size_t b) {
    form[a * n + a] += pair;
    form[b * n + b] += pair;
    form[a * n + b] -= pair;
    form[b * n + a] -= pair;
  };
  for (std::size_t y = 0; y < side; ++y)
    for (std::size_t x = 0; x < side; ++x) {
      if (x + 1 < side) link(y * side + x, y * side + x + 1);
      if (y + 1 < side) link(y * side + x, (y + 1) * side + x);
    }
  std::vector<double> lower(n * n, 0);  // form = lower * lower^T
  for (std::size_t j = 0; j < n; ++j) {
    double diagonal = form[j * n + j];
    for (std::size_t k = 0; k < j; ++k) diagonal -= lower[j * n + k] * lower[j * n + k];
    lower[j * n + j] = std::sqrt(std::max(diagonal, 1e-30));
    for (std::size_t i = j + 1; i < n; ++i) {
      double sum = form[i * n + j];
      for (std::size_t k = 0; k < j; ++k) sum -= lower[i * n + k] * lower[j * n + k];
      lower[i * n + j] = sum / lower[j * n + j];
    }
  }
  std::vector<double> root(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) root[i * n + j] = lower[j * n + i];
  return root;
}

void multiply(const std::vector<double>& matrix, const float* in, int n, float* out) {
  for (int i = 0; i < n; ++i) {
    double sum = 0;
    const double* row = matrix.data() + static_cast<std::ptrdiff_t>(i) * n;
    for (int j = 0; j < n; ++j) sum += row[j] * in[j];
    out[i] = static_cast<float>(sum);
  }
}

// Blocks as they are compared: blurred, weighed by the cost of their differences, and turned to
// the widest principal axes of the database's shapes. The narrowest axes are left out: under
// the blur they hold little, and they would cost as much time as the others.
class ShapeSpace {
 public:
  ShapeSpace(const GlyphLayouts& layouts, const CellBlocks& blocks, const GaussianBlur& blur,
             double pair)
      : blocks_(blocks), blur_(blur) {
    const int n = blocks.count();
    const std::vector<double> root = costRoot(blocks, pair);
    const std::size_t size = static_cast<std::size_t>(n);
    std::vector<float> blurred(static_cast<std::size_t>(layouts.count()) * size);
    std::vector<float> weighed(blurred.size());
    inShares(layouts.count(), ConversionThreads, [&](int from, int to) {
      for (int p = from; p < to; ++p) {
        float* glyph = blurred.data() + static_cast<std::ptrdiff_t>(p) * n;
        std::copy_n(layouts.of(blocks.side, p), n, glyph);
        blur_.apply(glyph, blocks.side, blocks.side);
        multiply(root, glyph, n, weighed.data() + static_cast<std::ptrdiff_t>(p) * n);
      }
    });
    const PrincipalAxes axes(weighed, n);
    dims_ = std::min(n, KeptAxes);
    // The kept axes taken back through the cost's root, to turn blurred blocks in one step.
    for (int a = 0; a < dims_; ++a)
      for (int j = 0; j < n; ++j) {
        double sum = 0;
        for (int k = 0; k < n; ++k)
          sum += axes.axis(a)[k] * root[static_cast<std::size_t>(k) * static_cast<std::size_t>(n) +
                                        static_cast<std::size_t>(j)];
        turn_.push_back(static_cast<float>(sum));
      }
    shapes_.resize(static_cast<std::size_t>(layouts.count()) * static_cast<std::size_t>(dims_));
    for (int p = 0; p < layouts.count(); ++p)
      turn(blurred.data() + static_cast<std::ptrdiff_t>(p) * n,
           shapes_.data() + static_cast<std::ptrdiff_t>(p) * dims_);
  }

  int dims() const { return dims_; }
  // Every character's shape, in database order, dims() values each.
  const std::vector<float>& shapes() const { return shapes_; }

  // Turns a cell's block targets into its place among the shapes.
  void place(std::vector<float>& target, std::vector<float>& turned) const {
    blur_.apply(target.data(), blocks_.side, blocks_.side);
    turned.resize(static_cast<std::size_t>(dims_));
    turn(target.data(), turned.data());
  }

 private:
  void turn(const float* blurred, float* out) const {
    const int n = blocks_.count();
    for (int a = 0; a < dims_; ++a) {
      const float* row = turn_.data() + static_cast<std::ptrdiff_t>(a) * n;
      float sum = 0;
      for (int k = 0; k < n; ++k) sum += row[k] * blurred[k];
      out[a] = sum;
    }
  }

  const CellBlocks& blocks_;
  const GaussianBlur& blur_;
  int dims_ = 0;
  std::vector<float> turn_;  // dims_ x blocks, row by row
  std::vector<float> shapes_;
};

// Everything one conversion by shape shares between its steps.
struct ShapeRun {
  const PixelView& picture;
  const CharGrid& grid;
  const CellBlocks& blocks;
  const InkScale& scale;
};

// What every cell asks for: its blocks' ink shares, its ink level and its mean share.
void measureCells(const ShapeRun& run, CellCandidates& cells, std::vector<float>& means) {
  const int n = run.blocks.count(), chars = run.grid.NumChar;
  inShares(run.grid.NumLine, ConversionThreads, [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      const std::vector<int64_t> sums = lineBlockDarkness(run.picture, run.grid, i, run.blocks);
      for (int j = 0; j < chars; ++j) {
        const int64_t* cell = sums.data() + static_cast<std::ptrdiff_t>(j) * n;
        const std::size_t c = static_cast<std::size_t>(i) * static_cast<std::size_t>(chars) +
                              static_cast<std::size_t>(j);
        means[c] = static_cast<float>(
            blockTargets(cell, run.blocks, run.scale, cells.targets.data() + c * n));
        cells.levels[c] = run.scale.level(std::accumulate(cell, cell + n, 0.0));
      }
    }
  });
}

// Asks for each block's departure from the mean of the cells around it, stretched by the
// contrast: the ink range is narrower than the picture's, and an edge between cells is as much
// an edge as one within a cell.
void stretchTargets(const CharGrid& grid, int blocks, const ShapeFit& fit,
                    std::vector<float>& means, CellCandidates& cells) {
  GaussianBlur(fit.reach).applyMean(means.data(), grid.NumChar, grid.NumLine);
  const std::size_t n = static_cast<std::size_t>(blocks);
  for (std::size_t c = 0; c < means.size(); ++c)
    for (std::size_t b = 0; b < n; ++b) {
      float& share = cells.targets[c * n + b];
      share = static_cast<float>(means[c] + fit.contrast * (share - means[c]));
    }
}

// Each cell's best few characters, judged on its own blocks alone.
void chooseAlone(int blocks, const ShapeSpace& space, const CellChooser& chooser,
                 CellCandidates& cells) {
  const std::size_t n = static_cast<std::size_t>(blocks);
  const int count = static_cast<int>(cells.levels.size());
  inShares(count, ConversionThreads, [&](int from, int to) {
    std::vector<float> target(n), placed, partial;
    std::vector<int> kept(static_cast<std::size_t>(cells.keep));
    for (int c = from; c < to; ++c) {
      const std::size_t at = static_cast<std::size_t>(c);
      std::copy_n(cells.targets.begin() + static_cast<std::ptrdiff_t>(at * n), n, target.begin());
      space.place(target, placed);
      chooser.choose(placed, cells.levels[at], partial, kept);
      std::copy(kept.begin(), kept.end(),
                cells.positions.begin() + static_cast<std::ptrdiff_t>(at) * cells.keep);
    }
  });
}

// The most blocks per cell side that a grid of `cells` cells can afford: fine blocks where the
// cells are few, never coarser than 5 x 5.
int affordableSide(int cells) {
  const int side = static_cast<int>(std::sqrt(BlockBudget / std::max(cells, 1)));
  return std::clamp(side, std::min(5, MaxLayoutSide), MaxLayoutSide);
}

}  // namespace

CellText mapCellsByShape(const PixelView& picture, const CharGrid& grid, DarknessRange range,
                         const CharDataBase& dataBase, const GlyphLayouts& layouts,
                         const ShapeFit& fit) {
  CellText text;
  text.resize(grid.NumLine, grid.NumChar);
  const CellBlocks blocks(grid.CellPixel, affordableSide(grid.NumChar * grid.NumLine));
  const InkScale scale{range, 765.0 * grid.CellPixel * grid.CellPixel, dataBase};
  const std::size_t cells = static_cast<std::size_t>(grid.NumChar) * grid.NumLine;
  CellCandidates candidates{std::vector<float>(cells * static_cast<std::size_t>(blocks.count())),
                            std::vector<double>(cells), Keep, std::vector<int>(cells * Keep)};
  std::vector<float> means(cells);
  measureCells({picture, grid, blocks, scale}, candidates, means);
  stretchTargets(grid, blocks.count(), fit, means, candidates);

  const GaussianBlur blur(fit.blur * blocks.side);
  const double pair = fit.structure / blocks.count();  // the structure spread over the pairs
  const ShapeSpace space(layouts, blocks, blur, pair);
  const InkOrder order(dataBase);
  const CellChooser chooser(order, space.shapes(), space.dims(), fit,
                            fit.band * (dataBase.DotsMax - dataBase.DotsMin));
  chooseAlone(blocks.count(), space, chooser, candidates);

  std::vector<int> chosen(cells);
  for (std::size_t c = 0; c < cells; ++c) chosen[c] = candidates.positions[c * Keep];
  if (blocks.side > 1 && fit.sweeps > 0) {
    const BlockGrid blockGrid{grid.NumLine, grid.NumChar, blocks.side, blocks.weight, pair};
    chosen =
        chooseWithNeighbours(blockGrid, blur, layouts, candidates,
                             {dataBase.CharDots, fit.tone / (CanvasArea * CanvasArea)}, fit.sweeps);
  }
  for (int i = 0; i < grid.NumLine; ++i)
    for (int j = 0; j < grid.NumChar; ++j)
      text.at(i, j) = dataBase.CharList[static_cast<std::size_t>(
          chosen[static_cast<std::size_t>(i) * grid.NumChar + static_cast<std::size_t>(j)])];
  return text;
}

}  // namespace zenbrio
