/*
 * Describes each glyph by the share of ink in its blocks, once for every division from 1 x 1 up to
 * MaxLayoutSide. Characters and shares are appended together, so their order is the link between
 * them.
 */
#include "core/glyph_layouts.h"

namespace zenbrio {

namespace {

// Ink as the ink count sees it: a pixel whose red component is 0.
int inkIn(const PixelView& glyph, int x0, int x1, int y0, int y1) {
  int ink = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ink += redOf(glyph.at(x, y)) == 0 ? 1 : 0;
  return ink;
}

// Appends side * side shares, row by row. A block ends where the next starts, so none overlap.
void addShares(std::vector<float>& shares, int side, const PixelView& glyph) {
  for (int by = 0; by < side; ++by) {
    const int y0 = blockStart(by, side, glyph.height);
    const int y1 = blockStart(by + 1, side, glyph.height);
    for (int bx = 0; bx < side; ++bx) {
      const int x0 = blockStart(bx, side, glyph.width);
      const int x1 = blockStart(bx + 1, side, glyph.width);
      const int area = (x1 - x0) * (y1 - y0);
      // Three ink pixels in a block of 12 give 0.25; a block without pixels gives 0 instead of a
      // division by zero.
      shares.push_back(area > 0 ? static_cast<float>(inkIn(glyph, x0, x1, y0, y1)) / area : 0.f);
    }
  }
}

}  // namespace

void GlyphLayouts::add(const std::string& character, const PixelView& glyph) {
  characters_.push_back(character);
  for (int side = 1; side <= MaxLayoutSide; ++side)
    addShares(shares_[static_cast<std::size_t>(side)], side, glyph);
}

}  // namespace zenbrio
