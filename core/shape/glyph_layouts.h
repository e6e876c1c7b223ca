#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/picture/pixel_view.h"
#include "core/shape/shape_axes.h"

namespace zenbrio {

// Blocks per side of the finest layout: 11 x 11 blocks of 5 x 5 pixels on the glyph canvas.
constexpr int MaxLayoutSide = 11;

// Where each character of a database has its ink: for every side k from 1 to MaxLayoutSide,
// the share of ink in each of k x k blocks of its glyph canvas, row by row. Blocks that do not
// divide the canvas evenly differ in size, and each share is of its own block's area, so that
// a layout can be laid over a cell of any size.
class GlyphLayouts {
 public:
  // The k x k shares of every character in turn, for one side k.
  using SideShares = std::function<std::vector<float>(int side)>;

  GlyphLayouts() = default;
  // Layouts measured before, of `characters` in database order: each side's shares are worked
  // out by `shares` the first time that side is used, since a conversion uses one side alone.
  GlyphLayouts(std::vector<std::string> characters, SideShares shares);

  // Adds the layouts of the next character in database order from its drawn glyph.
  void add(const std::string& character, const PixelView& glyph);

  int count() const { return static_cast<int>(characters_.size()); }
  // The k x k shares of the character at `position`.
  const float* of(int side, int position) const {
    return sharesOf(side) + static_cast<std::size_t>(position * side * side);
  }
  // The characters these layouts were measured from, in database order.
  const std::vector<std::string>& characters() const { return characters_; }
  // The shape axes measured from these layouts, shared by their copies.
  ShapeAxesStore& shapeAxes() const { return *axes_; }

 private:
  using Shares = std::array<std::vector<float>, MaxLayoutSide + 1>;
  // Sides worked out on first use, on whichever thread asks first.
  struct Later {
    SideShares work;
    std::array<std::once_flag, MaxLayoutSide + 1> once;
    Shares shares;
    // Each side's shares once worked out: a fit asks for a side once a cell, and an atomic
    // load costs far less than passing the once flag.
    std::array<std::atomic<const float*>, MaxLayoutSide + 1> ready{};
  };
  const float* sharesOf(int side) const;

  std::vector<std::string> characters_;
  Shares shares_;
  std::shared_ptr<Later> later_;
  std::shared_ptr<ShapeAxesStore> axes_ = std::make_shared<ShapeAxesStore>();
};

// The first pixel of block `block` of `blocks` along a side of `side` pixels.
inline int blockStart(int block, int blocks, int side) {
  return block * side / blocks;
}

}  // namespace zenbrio
