#pragma once

#include <cstddef>
#include <vector>

namespace zenbrio {

// An orthonormal basis of `dims`-dimensional space whose axes follow the spread of `points`
// (count x dims values, row by row), the widest first: distances keep their value in it, and
// a sum over the first axes is already most of a distance, so a search can stop early.
class PrincipalAxes {
 public:
  // The spread is measured on up to `threads` threads.
  PrincipalAxes(const std::vector<float>& points, int dims, int threads);

  // The unit vector of axis `axis`, widest first (dims values).
  const float* axis(int axis) const {
    return axes_.data() + static_cast<std::ptrdiff_t>(axis) * dims_;
  }

 private:
  int dims_;
  std::vector<float> axes_;  // dims x dims, one axis per row
};

}  // namespace zenbrio
