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
  CellChooser(const InkOrder& order, const GlyphLayouts& layouts, const CellBlocks& blocks,
              const ShapeFit& fit, double band)
      : order_(order), layouts_(layouts), blocks_(blocks), fit_(fit), band_(band) {}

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
    const float* shares = layouts_.of(blocks_.side, position);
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
  const GlyphLayouts& layouts_;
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

CellText mapCellsByShape(const PixelView& picture, const CharGrid& grid, DarknessRange range,
                         const CharDataBase& dataBase, const GlyphLayouts& layouts,
                         const ShapeFit& fit) {
  CellText text;
  text.resize(grid.NumLine, grid.NumChar);
  const CellBlocks blocks(grid.CellPixel);
  const InkScale scale{range, double(grid.CellPixel) * grid.CellPixel, dataBase.DotsMin,
                       dataBase.DotsMax};
  const InkOrder order(dataBase);
  CellChooser chooser(order, layouts, blocks, fit,
                      fit.band * (dataBase.DotsMax - dataBase.DotsMin));
  std::vector<float> target(static_cast<std::size_t>(blocks.count()));
  for (int i = 0; i < text.lines(); ++i) {
    const std::vector<int64_t> sums = lineBlockDarkness(picture, grid, i, blocks);
    for (int j = 0; j < text.chars(); ++j) {
      const int64_t* cell = sums.data() + static_cast<std::ptrdiff_t>(j) * blocks.count();
      const double dark = std::accumulate(cell, cell + blocks.count(), 0.0);
      blockTargets(cell, blocks, scale, fit.contrast, target);
      const int chosen = chooser.choose(target, scale.level(dark));
      text.at(i, j) = dataBase.CharList[static_cast<std::size_t>(chosen)];
    }
  }
  return text;
}

}  // namespace zenbrio
