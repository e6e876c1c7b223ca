/*
 * Measures the share of ink in the blocks of drawn glyphs, or hands out shares worked out on
 * demand. Each glyph is summed once into a table, from which the blocks of every side are read.
 * Shares are appended, so the order of add calls fixes each character's position.
 */
#include "core/shape/glyph_layouts.h"

namespace zenbrio {

namespace {

// Ink as the ink count sees it (a pixel whose red component is 0), summed from the top-left
// corner: the ink of any block is then four look-ups.
class InkSums {
 public:
  // The extra row and column stay zero, so blocks at the top or left edge need no special case.
  explicit InkSums(const PixelView& glyph)
      : width_(glyph.width + 1), sums_(static_cast<std::size_t>(width_ * (glyph.height + 1)), 0) {
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x)
        at(x + 1, y + 1) =
            (redOf(glyph.at(x, y)) == 0 ? 1 : 0) + at(x, y + 1) + at(x + 1, y) - at(x, y);
  }
  int inkIn(int x0, int x1, int y0, int y1) const {
    return value(x1, y1) - value(x0, y1) - value(x1, y0) + value(x0, y0);
  }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int& at(int x, int y) { return sums_[index(x, y)]; }
  int value(int x, int y) const { return sums_[index(x, y)]; }
  int width_;
  std::vector<int> sums_;
};

void addShares(std::vector<float>& shares, int side, const PixelView& glyph, const InkSums& ink) {
  for (int by = 0; by < side; ++by) {
    // Neighbouring blocks share a rounded-down bound, so none overlap: 16 pixels in 3 blocks split
    // at 5 and 10.
    const int y0 = blockStart(by, side, glyph.height);
    const int y1 = blockStart(by + 1, side, glyph.height);
    for (int bx = 0; bx < side; ++bx) {
      const int x0 = blockStart(bx, side, glyph.width);
      const int x1 = blockStart(bx + 1, side, glyph.width);
      const int area = (x1 - x0) * (y1 - y0);
      // A side longer than the canvas leaves some blocks without pixels.
      shares.push_back(area > 0 ? static_cast<float>(ink.inkIn(x0, x1, y0, y1)) / area : 0.f);
    }
  }
}

}  // namespace

GlyphLayouts::GlyphLayouts(std::vector<std::string> characters, SideShares shares)
    : characters_(std::move(characters)), later_(std::make_shared<Later>()) {
  later_->work = std::move(shares);
}

const float* GlyphLayouts::sharesOf(int side) const {
  const std::size_t at = static_cast<std::size_t>(side);
  // These pointers hold only until the next add, which may move the vector.
  if (!later_) return shares_[at].data();
  if (const float* ready = later_->ready[at].load(std::memory_order_acquire)) return ready;
  std::call_once(later_->once[at], [&] {
    later_->shares[at] = later_->work(side);
    // Published after the vector is filled, so a thread that acquires the pointer also sees its
    // values.
    later_->ready[at].store(later_->shares[at].data(), std::memory_order_release);
  });
  return later_->shares[at].data();
}

void GlyphLayouts::add(const std::string& character, const PixelView& glyph) {
  characters_.push_back(character);
  // Axes measured before were of other layouts.
  axes_ = std::make_shared<ShapeAxesStore>();
  const InkSums ink(glyph);
  for (int side = 1; side <= MaxLayoutSide; ++side)
    addShares(shares_[static_cast<std::size_t>(side)], side, glyph, ink);
}

}  // namespace zenbrio
