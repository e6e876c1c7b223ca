#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/picture/pixel_view.h"

namespace zenbrio {

// Blocks per side of the finest layout: 11 x 11 blocks of 5 x 5 pixels on the glyph canvas.
constexpr int MaxLayoutSide = 11;
// Shares of one character over every side from 1 to MaxLayoutSide.
constexpr int SharesPerCharacter =
    MaxLayoutSide * (MaxLayoutSide + 1) * (2 * MaxLayoutSide + 1) / 6;

// Where each character of a database has its ink: for every side k from 1 to MaxLayoutSide,
// the share of ink in each of k x k blocks of its glyph canvas, row by row. Blocks that do not
// divide the canvas evenly differ in size, and each share is of its own block's area, so that
// a layout can be laid over a cell of any size.
class GlyphLayouts {
 public:
  // For every side k, the k x k shares of each character in turn.
  using Shares = std::array<std::vector<float>, MaxLayoutSide + 1>;

  GlyphLayouts() = default;
  // Layouts measured before, of `characters` in database order.
  GlyphLayouts(std::vector<std::string> characters, Shares shares)
      : characters_(std::move(characters)), shares_(std::move(shares)) {}

  // Adds the layouts of the next character in database order from its drawn glyph.
  void add(const std::string& character, const PixelView& glyph);

  int count() const { return static_cast<int>(characters_.size()); }
  // The k x k shares of the character at `position`.
  const float* of(int side, int position) const {
    return shares_[static_cast<std::size_t>(side)].data() +
           static_cast<std::size_t>(position * side * side);
  }
  // The characters these layouts were measured from, in database order.
  const std::vector<std::string>& characters() const { return characters_; }

 private:
  std::vector<std::string> characters_;
  Shares shares_;
};

// The first pixel of block `block` of `blocks` along a side of `side` pixels.
inline int blockStart(int block, int blocks, int side) {
  return block * side / blocks;
}

}  // namespace zenbrio
