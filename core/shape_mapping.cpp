#include "core/shape_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

#include "core/darkness.h"
#include "core/principal_axes.h"

namespace zenbrio {

namespace {

constexpr double CanvasArea = 55.0 * 55.0;
// Enough to map a large picture in a few tens of milliseconds; more gain little.
constexpr int MaxThreads = 4;
// Blocks over the whole grid, within which the blocks per cell side grow as cells get fewer.
constexpr int BlockBudget = 200000;
// Principal axes compared; under the blur the narrower ones hold next to nothing.
constexpr int KeptAxes = 32;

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

// The best character for one cell among those whose ink lies within the band around the
// cell's level (the nearest ink when none does). Every candidate is first judged by its tone
// and the widest axes only, read in a row for all of them; the full distance is then worked
// out only for those that could still beat the best.
class CellChooser {
 public:
  static constexpr int HeadAxes = 4;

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

  // `partial` is room for the head costs of the band, one per thread.
  int choose(const std::vector<float>& target, double level, std::vector<float>& partial) const {
    int first = order_.firstFrom(level - band_);
    int last = order_.firstAbove(level + band_) - 1;
    if (first > last) {  // none in the band: those of the nearest ink
      const int nearest = order_.ink(order_.nearest(level));
      first = order_.firstFrom(nearest);
      last = order_.firstAbove(nearest) - 1;
    }
    judgeHeads(target, static_cast<float>(level), first, last, partial);
    int best = first +
               static_cast<int>(std::min_element(partial.begin(), partial.end()) - partial.begin());
    float bestCost = fullCost(best, first, target, partial, INFINITY);
    for (int rank = first; rank <= last; ++rank) {
      if (rank == best || partial[static_cast<std::size_t>(rank - first)] > bestCost) continue;
      const float cost = fullCost(rank, first, target, partial, bestCost);
      if (cost < bestCost || (cost == bestCost && order_.position(rank) < order_.position(best))) {
        bestCost = cost;
        best = rank;
      }
    }
    return order_.position(best);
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

// The ink share that each block of a cell asks for: its darkness mapped as a whole cell of
// that darkness would be, with its departure from the cell's mean stretched by the contrast.
void blockTargets(const int64_t* sums, const CellBlocks& blocks, const InkScale& scale,
                  double contrast, std::vector<float>& target) {
  double mean = 0;
  for (int b = 0; b < blocks.count(); ++b) {
    const double weight = blocks.weight[static_cast<std::size_t>(b)];
    const double share = scale.ink(scale.ratio(sums[b] / weight)) / CanvasArea;
    target[static_cast<std::size_t>(b)] = static_cast<float>(share);
    mean += weight * share;
  }
  for (float& share : target) share = static_cast<float>(mean + contrast * (share - mean));
}

}  // namespace

namespace {

// A Gaussian blur over the k x k blocks of one cell, nothing beyond its edges. Text is seen
// blurred, so the blocks are compared as the eye would see them run into each other.
class BlockBlur {
 public:
  BlockBlur(int side, double sigma) : side_(side) {
    const int radius = std::max(1, static_cast<int>(std::ceil(2.5 * sigma)));
    double sum = 0;
    for (int d = -radius; d <= radius; ++d) {
      const double w = sigma > 0 ? std::exp(-d * d / (2 * sigma * sigma)) : (d == 0 ? 1 : 0);
      kernel_.push_back(static_cast<float>(w));
      sum += w;
    }
    for (float& w : kernel_) w = static_cast<float>(w / sum);
  }

  void apply(float* blocks) const {
    pass(blocks, 1, side_);
    pass(blocks, side_, 1);
  }

 private:
  // Along one direction: `step` apart within a run, runs `across` apart.
  void pass(float* blocks, int step, int across) const {
    const int radius = static_cast<int>(kernel_.size() / 2);
    float run[MaxLayoutSide];
    for (int r = 0; r < side_; ++r) {
      float* start = blocks + static_cast<std::ptrdiff_t>(r) * across;
      for (int a = 0; a < side_; ++a) {
        float sum = 0;
        for (int d = std::max(-radius, -a); d <= std::min(radius, side_ - 1 - a); ++d)
          sum += kernel_[static_cast<std::size_t>(d) + static_cast<std::size_t>(radius)] *
                 start[static_cast<std::ptrdiff_t>(a + d) * step];
        run[a] = sum;
      }
      for (int a = 0; a < side_; ++a) start[static_cast<std::ptrdiff_t>(a) * step] = run[a];
    }
  }

  int side_;
  std::vector<float> kernel_;
};

// The cost of a difference of blurred blocks: each block's difference weighed by its share of
// the cell, and the difference between neighbouring blocks by `structure`, since an edge that
// runs the wrong way is what the eye notices first. Given as the matrix R with |R x|^2 the cost
// of x (the transposed Cholesky factor of the cost's form).
std::vector<double> costRoot(const CellBlocks& blocks, double structure) {
  const std::size_t n = static_cast<std::size_t>(blocks.count());
  const std::size_t side = static_cast<std::size_t>(blocks.side);
  std::vector<double> form(n * n, 0);
  for (std::size_t b = 0; b < n; ++b) form[b * n + b] = blocks.weight[b];
  const double pair = structure / double(n);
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
    for (int j = 0; j < n; ++j) sum += matrix[static_cast<std::size_t>(i * n + j)] * in[j];
    out[i] = static_cast<float>(sum);
  }
}

// Blocks as they are compared: blurred, weighed by the cost of their differences, and turned to
// the widest principal axes of the database's shapes. The narrowest axes are left out: under
// the blur they hold little, and they would cost as much time as the others.
class ShapeSpace {
 public:
  ShapeSpace(const GlyphLayouts& layouts, const CellBlocks& blocks, const ShapeFit& fit)
      : blocks_(blocks), blur_(blocks.side, fit.blur * blocks.side) {
    const int n = blocks.count();
    const std::vector<double> root = costRoot(blocks, fit.structure);
    std::vector<float> weighed(static_cast<std::size_t>(layouts.count() * n));
    std::vector<float> blurred(static_cast<std::size_t>(n));
    for (int p = 0; p < layouts.count(); ++p) {
      std::copy(layouts.of(blocks.side, p), layouts.of(blocks.side, p) + n, blurred.begin());
      blur_.apply(blurred.data());
      multiply(root, blurred.data(), n, weighed.data() + static_cast<std::ptrdiff_t>(p) * n);
    }
    const PrincipalAxes axes(weighed, n);
    dims_ = std::min(n, KeptAxes);
    // The kept axes taken back through the cost's root, to turn blurred blocks in one step.
    for (int a = 0; a < dims_; ++a)
      for (int j = 0; j < n; ++j) {
        double sum = 0;
        for (int k = 0; k < n; ++k)
          sum += axes.axis(a)[k] * root[static_cast<std::size_t>(k * n + j)];
        turn_.push_back(static_cast<float>(sum));
      }
    shapes_.resize(static_cast<std::size_t>(layouts.count() * dims_));
    for (int p = 0; p < layouts.count(); ++p) {
      std::copy(layouts.of(blocks.side, p), layouts.of(blocks.side, p) + n, blurred.begin());
      blur_.apply(blurred.data());
      turn(blurred.data(), shapes_.data() + static_cast<std::ptrdiff_t>(p) * dims_);
    }
  }

  int dims() const { return dims_; }
  // Every character's shape, in database order, dims() values each.
  const std::vector<float>& shapes() const { return shapes_; }

  // Turns a cell's block targets into its place among the shapes.
  void place(std::vector<float>& target, std::vector<float>& turned) const {
    blur_.apply(target.data());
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
  BlockBlur blur_;
  int dims_ = 0;
  std::vector<float> turn_;  // dims_ x blocks, row by row
  std::vector<float> shapes_;
};

// Everything one conversion by shape shares between the lines it maps.
struct ShapeRun {
  const PixelView& picture;
  const CharGrid& grid;
  const CharDataBase& dataBase;
  const ShapeFit& fit;
  const CellBlocks& blocks;
  const InkScale& scale;
  const ShapeSpace& space;
  const CellChooser& chooser;
};

void mapLines(const ShapeRun& run, int from, int to, CellText& text) {
  std::vector<float> target(static_cast<std::size_t>(run.blocks.count())), placed, partial;
  for (int i = from; i < to; ++i) {
    const std::vector<int64_t> sums = lineBlockDarkness(run.picture, run.grid, i, run.blocks);
    for (int j = 0; j < text.chars(); ++j) {
      const int64_t* cell = sums.data() + static_cast<std::ptrdiff_t>(j) * run.blocks.count();
      const double dark = std::accumulate(cell, cell + run.blocks.count(), 0.0);
      blockTargets(cell, run.blocks, run.scale, run.fit.contrast, target);
      run.space.place(target, placed);
      const int chosen = run.chooser.choose(placed, run.scale.level(dark), partial);
      text.at(i, j) = run.dataBase.CharList[static_cast<std::size_t>(chosen)];
    }
  }
}

// Lines are mapped on a few threads at once; each cell depends on its own pixels only, so the
// text is the same however the lines are shared out.
void mapAllLines(const ShapeRun& run, CellText& text) {
  const int threads = static_cast<int>(
      std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(MaxThreads)));
  const int share = (text.lines() + threads - 1) / threads;
  std::vector<std::thread> workers;
  for (int from = share; from < text.lines(); from += share)
    workers.emplace_back(mapLines, std::cref(run), from, std::min(from + share, text.lines()),
                         std::ref(text));
  mapLines(run, 0, std::min(share, text.lines()), text);
  for (std::thread& worker : workers) worker.join();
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
  const InkOrder order(dataBase);
  const ShapeSpace space(layouts, blocks, fit);
  const CellChooser chooser(order, space.shapes(), space.dims(), fit,
                            fit.band * (dataBase.DotsMax - dataBase.DotsMin));
  mapAllLines({picture, grid, dataBase, fit, blocks, scale, space, chooser}, text);
  return text;
}

}  // namespace zenbrio
