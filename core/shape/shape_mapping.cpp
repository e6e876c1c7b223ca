#include "core/shape/shape_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

#include "core/conversion/darkness.h"
#include "core/conversion/parallel_shares.h"
#include "core/shape/first_choice.h"
#include "core/shape/gaussian_blur.h"
#include "core/shape/glyph_texture.h"
#include "core/shape/reader_choice.h"
#include "core/shape/shape_refinement.h"
#include "core/shape/shape_space.h"

namespace zenbrio {

namespace {

// Characters each cell keeps from its choice alone for the choice beside its neighbours; more
// change next to nothing.
constexpr int Keep = 4;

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

// What every cell asks for: its blocks' ink shares, its ink level and its mean share.
void measureCells(const CellBlockSums& sums, const InkScale& scale, CellCandidates& cells,
                  std::vector<float>& means, int threads) {
  const int n = sums.blocks().count(), chars = sums.grid().NumChar;
  inShares(sums.grid().NumLine, threads, [&](int from, int to) {
    for (int i = from; i < to; ++i)
      for (int j = 0; j < chars; ++j) {
        const std::size_t c = static_cast<std::size_t>(i) * static_cast<std::size_t>(chars) +
                              static_cast<std::size_t>(j);
        const int64_t* cell = sums.of(c);
        means[c] = static_cast<float>(
            blockTargets(cell, sums.blocks(), scale, cells.targets.data() + c * n));
        cells.levels[c] = scale.level(std::accumulate(cell, cell + n, 0.0));
      }
  });
}

// Asks for each block's departure from the mean of the cells around it, stretched by the
// contrast: the ink range is narrower than the picture's, and an edge between cells is as much
// an edge as one within a cell.
void stretchTargets(const CharGrid& grid, int blocks, const ShapeFit& fit, int threads,
                    std::vector<float>& means, CellCandidates& cells) {
  GaussianBlur(fit.reach, threads).applyMean(means.data(), grid.NumChar, grid.NumLine);
  const std::size_t n = static_cast<std::size_t>(blocks);
  for (std::size_t c = 0; c < means.size(); ++c)
    for (std::size_t b = 0; b < n; ++b) {
      float& share = cells.targets[c * n + b];
      share = static_cast<float>(means[c] + fit.contrast * (share - means[c]));
    }
}

// The ink mapping's range with its darkest share pulled in, so that all of it gets the most
// ink; an empty range stays empty.
DarknessRange withDarkestShare(DarknessRange range, double darkest) {
  range.DarkMax -= darkest * (range.DarkMax - range.DarkMin);
  return range;
}

// Each cell's lightness, its share of the ink range left white, to the power `power`.
std::vector<float> lightnessWeights(const std::vector<double>& levels, const CharDataBase& dataBase,
                                    double power) {
  const double range = std::max(1, dataBase.DotsMax - dataBase.DotsMin);
  std::vector<float> weights;
  weights.reserve(levels.size());
  for (double level : levels)
    weights.push_back(static_cast<float>(
        std::pow(std::clamp((dataBase.DotsMax - level) / range, 0.0, 1.0), power)));
  return weights;
}

// What a character costs in a cell on its own: its blocks against the cell's targets, its whole
// ink against the cell's level, and its own unevenness as the cell weighs it.
class CellCost {
 public:
  CellCost(const CellBlocks& blocks, const GlyphLayouts& layouts, const CellCandidates& cells,
           const std::vector<float>& unevenness, const CharDataBase& dataBase, double tone)
      : blocks_(blocks),
        layouts_(layouts),
        cells_(cells),
        unevenness_(unevenness),
        dataBase_(dataBase),
        tone_(tone) {}

  double of(std::size_t cell, int position) const {
    const int n = blocks_.count();
    const float* layout = layouts_.of(blocks_.side, position);
    const float* target = cells_.targets.data() + cell * static_cast<std::size_t>(n);
    double cost = 0;
    for (int b = 0; b < n; ++b) {
      const double gap = layout[b] - target[b];
      cost += blocks_.weight[static_cast<std::size_t>(b)] * gap * gap;
    }
    const double ink = dataBase_.CharDots[static_cast<std::size_t>(position)] - cells_.levels[cell];
    cost += tone_ * ink * ink;
    if (!unevenness_.empty())
      cost += (cells_.ownWeights.empty() ? 1.0 : cells_.ownWeights[cell]) *
              unevenness_[static_cast<std::size_t>(position)];
    return cost;
  }

 private:
  const CellBlocks& blocks_;
  const GlyphLayouts& layouts_;
  const CellCandidates& cells_;
  const std::vector<float>& unevenness_;
  const CharDataBase& dataBase_;
  double tone_;
};

// Each cell keeps the last frame's character while it costs at most the margin more than the
// one chosen now; `frames` then holds the positions of this frame.
void keepSteadyCells(const CellCost& cost, std::vector<int>& chosen, FrameMemory& frames) {
  const double margin = frames.keep < 0 ? ShapeKeep : frames.keep;
  if (frames.positions.size() == chosen.size())
    for (std::size_t c = 0; c < chosen.size(); ++c) {
      const int previous = frames.positions[c];
      if (previous >= 0 && previous != chosen[c] &&
          cost.of(c, previous) <= cost.of(c, chosen[c]) + margin)
        chosen[c] = previous;
    }
  frames.positions = chosen;
}

// The lightness of every block of the grid, as the reader's choice compares the text with it.
BlockPicture blockPicture(const CellBlockSums& sums, int threads) {
  const CharGrid& grid = sums.grid();
  const CellBlocks& blocks = sums.blocks();
  const int side = blocks.side, width = grid.NumChar * side;
  BlockPicture picture{
      .lines = grid.NumLine,
      .chars = grid.NumChar,
      .side = side,
      .lightness = std::vector<float>(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(grid.NumLine * side))};
  const double cellArea = double(grid.CellPixel) * grid.CellPixel;
  std::vector<double> black(blocks.weight.size());
  for (std::size_t b = 0; b < black.size(); ++b)
    black[b] = BlackPixelDarkness * (blocks.weight[b] * cellArea);
  inShares(grid.NumLine, threads, [&](int from, int to) {
    for (int i = from; i < to; ++i)
      for (int j = 0; j < grid.NumChar; ++j) {
        const int64_t* cell = sums.of(static_cast<std::size_t>(i) * grid.NumChar + j);
        for (int b = 0; b < blocks.count(); ++b) {
          const std::size_t at = static_cast<std::size_t>(i * side + b / side) * width +
                                 static_cast<std::size_t>(j * side + b % side);
          picture.lightness[at] = static_cast<float>(1.0 - static_cast<double>(cell[b]) /
                                                               black[static_cast<std::size_t>(b)]);
        }
      }
  });
  return picture;
}

// What a cell as empty as the ground shows.
constexpr const char* EmptyCell = "\u3000";

// The cells whose mean lies within `blank` of the whole range from the ground's lightness:
// black where the ink is light, white where it is dark. In a sequence, a cell left empty by the
// frame before stays so while it lies within EmptyKeep more, and one that was not stays so
// while it lies no more than EmptyKeep within, so that cells near the bound do not blink.
std::vector<bool> emptyCells(const CellBlockSums& sums, double blank, bool lightInk,
                             const FrameMemory* frames) {
  const CharGrid& grid = sums.grid();
  const std::size_t cells = static_cast<std::size_t>(grid.NumChar) * grid.NumLine;
  std::vector<bool> empty(cells, false);
  if (blank <= 0) return empty;
  const double black = double(BlackPixelDarkness) * grid.CellPixel * grid.CellPixel;
  const int n = sums.blocks().count();
  for (std::size_t c = 0; c < cells; ++c) {
    const int64_t* cell = sums.of(c);
    const double darkness = std::accumulate(cell, cell + n, 0.0) / black;
    double bound = blank;
    if (frames && frames->empty.size() == cells) bound += frames->empty[c] ? EmptyKeep : -EmptyKeep;
    empty[c] = lightInk ? darkness > 1 - bound : darkness < bound;
  }
  return empty;
}

}  // namespace

CellText mapCellsByShape(CellBlockSums sums, const InkScale& inkScale, const GlyphLayouts& layouts,
                         const ShapeFit& fit, int threads, FrameMemory* frames) {
  const InkScale scale{.range = withDarkestShare(inkScale.range, fit.darkest),
                       .blackCell = inkScale.blackCell,
                       .dataBase = inkScale.dataBase,
                       .inversion = inkScale.inversion};
  const CharGrid grid = sums.grid();
  const CellBlocks blocks = sums.blocks();
  const CharDataBase& dataBase = scale.dataBase;
  CellText text;
  text.resize(grid.NumLine, grid.NumChar);
  const std::size_t cells = static_cast<std::size_t>(grid.NumChar) * grid.NumLine;
  const bool fine = blocks.side >= fit.readerSide;
  const int readerCandidates =
      fine ? fit.readerCandidates : std::min(fit.readerCandidates, fit.coarseReaderCandidates);
  const int readerSweeps =
      fine ? fit.readerSweeps : std::min(fit.readerSweeps, fit.coarseReaderSweeps);
  // A cell of one block has no shape for the reader to see.
  const bool forReader = blocks.side > 1 && readerSweeps > 0;
  const int keep = forReader ? std::clamp(readerCandidates, Keep, MaxCandidates) : Keep;
  CellCandidates candidates{
      .targets = std::vector<float>(cells * static_cast<std::size_t>(blocks.count())),
      .levels = std::vector<double>(cells),
      .keep = keep,
      .positions = std::vector<int>(cells * static_cast<std::size_t>(keep)),
      .ownWeights = {},
      .weighed = Keep};
  std::vector<float> means(cells);
  measureCells(sums, scale, candidates, means, threads);
  const BlockPicture picture = forReader ? blockPicture(sums, threads) : BlockPicture{};
  const std::vector<bool> empty = emptyCells(sums, fit.blank, scale.inversion.inverted, frames);
  if (frames) frames->empty = empty;
  // Let go at once, so that the steps to come take their memory again.
  { const CellBlockSums gone = std::move(sums); }
  stretchTargets(grid, blocks.count(), fit, threads, means, candidates);

  const GaussianBlur blur(fit.blur * blocks.side, threads);
  const double pair = fit.structure / blocks.count();  // the structure spread over the pairs
  const ShapeSpace space(layouts, blocks, blur, pair, threads);
  // A cell of one block has no unevenness to see.
  std::vector<float> unevenness;
  if (fit.texture > 0 && blocks.side > 1) {
    unevenness = glyphTextures(layouts, fit.textureBlur, fit.textureWindow, threads);
    for (float& u : unevenness) u = static_cast<float>(fit.texture * u);
    candidates.ownWeights = lightnessWeights(candidates.levels, dataBase, fit.textureLight);
  }
  chooseAlone(blocks.count(), space, InkOrder(dataBase), fit,
              fit.band * (dataBase.DotsMax - dataBase.DotsMin), unevenness, candidates, threads);

  std::vector<int> chosen(cells);
  for (std::size_t c = 0; c < cells; ++c)
    chosen[c] = candidates.positions[c * static_cast<std::size_t>(keep)];
  if (blocks.side > 1 && fit.sweeps > 0) {
    const BlockGrid blockGrid{.lines = grid.NumLine,
                              .chars = grid.NumChar,
                              .side = blocks.side,
                              .weights = blocks.weight,
                              .pair = pair};
    chosen = chooseWithNeighbours(blockGrid, blur, layouts, candidates,
                                  {.inks = dataBase.CharDots,
                                   .weight = fit.tone / (CanvasArea * CanvasArea),
                                   .own = unevenness.empty() ? nullptr : &unevenness},
                                  fit.sweeps, threads);
  }
  // The empty cells are seen with the characters they would hold: shown as the bare ground
  // (-1), they cost the tuning photographs 0.02 at a quarter cell on the dark sky of small lights.
  // The wider blur only where cells are few enough to afford it.
  if (forReader)
    chosen = chooseForReader(picture, layouts, candidates, std::move(chosen),
                             {.blur = fit.blur,
                              .side = fit.readerRenderSide,
                              .wideBlur = fit.readerWideBlur,
                              .wideWeight = fine ? fit.readerWideWeight : 0,
                              .wideSide = fit.readerWideSide,
                              .lightInk = scale.inversion.inverted,
                              .near = fine ? -1 : fit.coarseReaderNear},
                             readerCandidates, readerSweeps, threads);
  if (frames)
    keepSteadyCells(CellCost(blocks, layouts, candidates, unevenness, dataBase,
                             fit.tone / (CanvasArea * CanvasArea)),
                    chosen, *frames);
  for (int i = 0; i < grid.NumLine; ++i)
    for (int j = 0; j < grid.NumChar; ++j) {
      const std::size_t c =
          static_cast<std::size_t>(i) * grid.NumChar + static_cast<std::size_t>(j);
      text.at(i, j) = empty[c] ? EmptyCell : dataBase.CharList[static_cast<std::size_t>(chosen[c])];
    }
  return text;
}

}  // namespace zenbrio
