#pragma once

#include <memory>
#include <vector>

#include "core/shape/cell_blocks.h"
#include "core/shape/gaussian_blur.h"
#include "core/shape/glyph_layouts.h"
#include "core/shape/shape_axes.h"

namespace zenbrio {

// Blocks as they are compared: blurred, weighed by the cost of their differences, and turned to
// the widest principal axes of the database's shapes. The narrowest axes are left out: under
// the blur they hold little, and they would cost as much time as the others.
class ShapeSpace {
 public:
  // `pair` weighs the difference between two neighbouring blocks; the characters' shapes are
  // worked out on up to `threads` threads. The axes are measured once for the layouts and these
  // blocks, blur and pair (the layouts' shapeAxes keeps them).
  ShapeSpace(const GlyphLayouts& layouts, const CellBlocks& blocks, const GaussianBlur& blur,
             double pair, int threads);

  int dims() const { return dims_; }
  // Every character's shape, in database order, dims() values each.
  const std::vector<float>& shapes() const { return shapes_; }

  // Turns a cell's block targets into its place among the shapes.
  void place(std::vector<float>& target, std::vector<float>& turned) const;

 private:
  void turn(const float* blurred, float* __restrict out) const;

  const CellBlocks& blocks_;
  const GaussianBlur& blur_;
  int dims_ = 0;
  std::shared_ptr<const ShapeAxes> axes_;
  std::vector<float> shapes_;
};

}  // namespace zenbrio
