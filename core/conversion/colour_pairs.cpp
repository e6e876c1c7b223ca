/*
 * Finds the ink and paper of each cell for a character already chosen. A cover depends on the
 * character and not on the cell, so covers are made first, one for each distinct character, and
 * are only read afterwards. Lines of cells are then shared among threads; each cell gathers its
 * block colours, is fitted against its character's cover and writes its own place in the result,
 * so the cells need no lock.
 */
#include "core/conversion/colour_pairs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/conversion/colour_cover.h"
#include "core/conversion/colour_space.h"
#include "core/conversion/parallel_shares.h"

namespace zenbrio {

namespace {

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
      // Places are given in order of first appearance: positions 7, 7, 3 put 0 in slot 7 and 1 in
      // slot 3, and leave held as 7, 3.
      int& slot = slots_[static_cast<std::size_t>(p)];
      if (slot >= 0) continue;
      slot = static_cast<int>(held.size());
      held.push_back(p);
    }
    const std::size_t n = static_cast<std::size_t>(blocks.count());
    covers_.resize(held.size());
    // Sized in full before the threads start, because each cover keeps a pointer into this memory
    // and a later growth would leave it dangling.
    weighed_.resize(held.size() * n);
    inShares(static_cast<int>(held.size()), threads, [&](int from, int to) {
      // Scratch for one thread's share, overwritten by each character; the fit needs only the
      // weighed ink and the moments.
      std::vector<float> ink(n);
      for (int k = from; k < to; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        covers_[at] = coverOf(layouts.of(blocks.side, held[at]), blocks, gain, ink.data(),
                              weighed_.data() + at * n);
      }
    });
  }
  // Takes only positions the constructor was given, since another's slot still holds -1. One out
  // of range falls back to 0 just as it did there, so slot 0 was filled for it.
  const Cover& of(int position) const {
    if (position < 0 || position >= static_cast<int>(slots_.size())) position = 0;
    return covers_[static_cast<std::size_t>(slots_[static_cast<std::size_t>(position)])];
  }

 private:
  std::vector<int> slots_;  // by position: its cover's place, or -1
  std::vector<Cover> covers_;
  std::vector<double> weighed_;
};

uint32_t rgbOf(const double c[3], ColourSpace space) {
  Triple t{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
  int r, g, b;
  if (space == ColourSpace::Encoded) {
    // Halves round away from zero: 0.5 becomes 127.5 and then 128.
    const auto byte = [](float v) {
      return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255);
    };
    r = byte(t.x), g = byte(t.y), b = byte(t.z);
  } else {
    // The way back from OKLab may leave the range 0 to 1; encodedOf brings each component within
    // it.
    if (space == ColourSpace::OkLab) t = linearOfOkLab(t);
    r = encodedOf(t.x), g = encodedOf(t.y), b = encodedOf(t.z);
  }
  return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

ColourPair pairOf(const Fitted& fitted, const Cover& cover, ColourSpace space) {
  return {rgbOf(fitted.ink, space), rgbOf(fitted.paper, space), static_cast<float>(cover.mean),
          static_cast<float>(cover.square)};
}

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
    // One buffer for each share of lines, refilled for every cell, so threads never write to the
    // same colours.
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

}  // namespace zenbrio
