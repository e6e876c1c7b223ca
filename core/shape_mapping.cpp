#include "core/shape_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "core/darkness.h"

namespace zenbrio {

namespace {

constexpr double CanvasArea = 55.0 * 55.0;

// The block grid of one cell side: which block each pixel offset falls in, and each block's
// share of the cell's area.
struct CellBlocks {
  int side = 1;
  std::vector<int> blockOf;
  std::vector<double> weight;

  explicit CellBlocks(int cellPixel) : side(std::clamp(cellPixel, 1, MaxLayoutSide)) {
    for (int d = 0; d < cellPixel; ++d) blockOf.push_back(d * side / cellPixel);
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

// The darkness of the blocks of every cell of one grid line.
std::vector<int64_t> lineBlockDarkness(const PixelView& picture, const CharGrid& grid, int line,
                                       const CellBlocks& blocks) {
  const int cells = blocks.count();
  std::vector<int64_t> sums(static_cast<std::size_t>(grid.NumChar * cells), 0);
  const int c = grid.CellPixel;
  for (int dy = 0; dy < c; ++dy) {
    const uint32_t* row = picture.pixels + (std::ptrdiff_t{line} * c + dy) * picture.stride;
    const int rowBase = blocks.blockOf[static_cast<std::size_t>(dy)] * blocks.side;
    for (int j = 0; j < grid.NumChar; ++j) {
      int64_t* cell = sums.data() + static_cast<std::ptrdiff_t>(j) * cells + rowBase;
      const uint32_t* pixel = row + static_cast<std::ptrdiff_t>(j) * c;
      for (int dx = 0; dx < c; ++dx)
        cell[blocks.blockOf[static_cast<std::size_t>(dx)]] += darknessOf(pixel[dx]);
    }
  }
  return sums;
}

// The cell mapping's scale: darkness to ratio to ink, as the ink mapping does it.
struct InkScale {
  DarknessRange range;
  double cellArea;
  int dotsMin;
  int dotsMax;

  double ratio(double dark) const {
    if (range.DarkMax == range.DarkMin) return dark / (765.0 * cellArea);
    return (dark - range.DarkMin) / (range.DarkMax - range.DarkMin);
  }
  double ink(double ratio) const { return (dotsMax - dotsMin) * ratio + dotsMin; }
  int level(double dark) const { return static_cast<int>(std::floor(ink(ratio(dark)))); }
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
  // The first rank whose ink is at least `ink`, kept within the list.
  int nearest(double ink) const {
    const auto at = std::lower_bound(inks_.begin(), inks_.end(), ink);
    return std::min(static_cast<int>(at - inks_.begin()), size() - 1);
  }

 private:
  std::vector<int> positions_;
  std::vector<int> inks_;
};

// The best character for one cell, searched outwards from the cell's level in ink order; the
// search stops on each side once the tone alone costs more than the best found.
class CellChooser {
 public:
  CellChooser(const InkOrder& order, const std::vector<float>& shapes, const CellBlocks& blocks,
              const ShapeFit& fit, double band)
      : order_(order), shapes_(shapes), blocks_(blocks), fit_(fit), band_(band) {}

  int choose(const std::vector<float>& target, double level) {
    target_ = &target;
    level_ = level;
    bestCost_ = INFINITY;
    bestPosition_ = -1;
    const int start = order_.nearest(level);
    consider(start);
    for (int rank = start + 1; rank < order_.size() && open(rank); ++rank) consider(rank);
    for (int rank = start - 1; rank >= 0 && open(rank); --rank) consider(rank);
    return bestPosition_;
  }

 private:
  double toneCost(int rank) const {
    const double gap = (order_.ink(rank) - level_) / CanvasArea;
    return fit_.tone * gap * gap;
  }
  bool open(int rank) const {
    return std::abs(order_.ink(rank) - level_) <= band_ && toneCost(rank) <= bestCost_;
  }
  void consider(int rank) {
    const int position = order_.position(rank);
    const float* shares = shapes_.data() + static_cast<std::ptrdiff_t>(position) * blocks_.count();
    double cost = toneCost(rank);
    for (int b = 0; b < blocks_.count(); ++b) {
      const double gap = shares[b] - (*target_)[static_cast<std::size_t>(b)];
      cost += blocks_.weight[static_cast<std::size_t>(b)] * gap * gap;
    }
    if (cost < bestCost_ || (cost == bestCost_ && position < bestPosition_)) {
      bestCost_ = cost;
      bestPosition_ = position;
    }
  }

  const InkOrder& order_;
  const std::vector<float>& shapes_;
  const CellBlocks& blocks_;
  const ShapeFit& fit_;
  double band_;
  const std::vector<float>* target_ = nullptr;
  double level_ = 0;
  double bestCost_ = 0;
  int bestPosition_ = -1;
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
      float* start = blocks + r * across;
      for (int a = 0; a < side_; ++a) {
        float sum = 0;
        for (int d = std::max(-radius, -a); d <= std::min(radius, side_ - 1 - a); ++d)
          sum += kernel_[static_cast<std::size_t>(d + radius)] * start[(a + d) * step];
        run[a] = sum;
      }
      for (int a = 0; a < side_; ++a) start[a * step] = run[a];
    }
  }

  int side_;
  std::vector<float> kernel_;
};

// Every character's layout of one side, blurred.
std::vector<float> blurredLayouts(const GlyphLayouts& layouts, int side, const BlockBlur& blur) {
  const int blocks = side * side;
  std::vector<float> all(static_cast<std::size_t>(layouts.count() * blocks));
  for (int p = 0; p < layouts.count(); ++p) {
    float* mine = all.data() + static_cast<std::ptrdiff_t>(p) * blocks;
    std::copy(layouts.of(side, p), layouts.of(side, p) + blocks, mine);
    blur.apply(mine);
  }
  return all;
}

}  // namespace

CellText mapCellsByShape(const PixelView& picture, const CharGrid& grid, DarknessRange range,
                         const CharDataBase& dataBase, const GlyphLayouts& layouts,
                         const ShapeFit& fit) {
  CellText text;
  text.resize(grid.NumLine, grid.NumChar);
  const CellBlocks blocks(grid.CellPixel);
  const InkScale scale{range, double(grid.CellPixel) * grid.CellPixel, dataBase.DotsMin,
                       dataBase.DotsMax};
  const InkOrder order(dataBase);
  const BlockBlur blur(blocks.side, fit.blur * blocks.side);
  const std::vector<float> shapes = blurredLayouts(layouts, blocks.side, blur);
  CellChooser chooser(order, shapes, blocks, fit, fit.band * (dataBase.DotsMax - dataBase.DotsMin));
  std::vector<float> target(static_cast<std::size_t>(blocks.count()));
  for (int i = 0; i < text.lines(); ++i) {
    const std::vector<int64_t> sums = lineBlockDarkness(picture, grid, i, blocks);
    for (int j = 0; j < text.chars(); ++j) {
      const int64_t* cell = sums.data() + static_cast<std::ptrdiff_t>(j) * blocks.count();
      const double dark = std::accumulate(cell, cell + blocks.count(), 0.0);
      blockTargets(cell, blocks, scale, fit.contrast, target);
      blur.apply(target.data());
      const int chosen = chooser.choose(target, scale.level(dark));
      text.at(i, j) = dataBase.CharList[static_cast<std::size_t>(chosen)];
    }
  }
  return text;
}

}  // namespace zenbrio
