#pragma once

#include <vector>

namespace zenbrio {

// An orthonormal basis of `dims`-dimensional space whose axes follow the spread of `points`
// (count x dims values, row by row), the widest first: distances keep their value in it, and
// a sum over the first axes is already most of a distance, so a search can stop early.
class PrincipalAxes {
 public:
  PrincipalAxes(const std::vector<float>& points, int dims);

  // The coordinates of `point` (dims values) along the axes, widest first.
  void project(const float* point, float* coordinates) const;

 private:
  int dims_;
  std::vector<float> axes_;  // dims x dims, one axis per row
};

}  // namespace zenbrio
