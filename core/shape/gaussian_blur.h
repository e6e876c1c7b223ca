#pragma once

#include <vector>

namespace zenbrio {

// A Gaussian blur over a grid of values (blocks of ink, or cells), row by row: text is seen
// blurred, so what a cell asks for and what a character gives are compared as the eye would
// see them run into each other.
class GaussianBlur {
 public:
  // `sigma` in grid steps; the kernel reaches 2 sigma, at least one step. A large grid is
  // blurred on up to `threads` threads.
  GaussianBlur(double sigma, int threads);

  int radius() const { return static_cast<int>(kernel_.size() / 2); }
  // The weight of an offset of `d` steps, |d| <= radius().
  float weight(int d) const {
    const int index = d + radius();
    return kernel_[static_cast<std::size_t>(index)];
  }

  // Blurs `values` (width x height) in place, as if the grid were surrounded by zeros: what
  // spreads over an edge is lost, as ink spreads onto the white beyond a cell.
  void apply(float* values, int width, int height) const;
  // The same, with `room` (width x height values, overwritten) for the pass along the lines, so
  // that a caller blurring large grids again and again need not find fresh memory each time.
  void apply(float* values, int width, int height, float* room) const;
  // Replaces each value by the weighted mean around it within the grid: the weights that would
  // fall outside are left out, so an edge keeps its own level.
  void applyMean(float* values, int width, int height) const;

 private:
  void blur(float* values, int width, int height, bool mean, float* room) const;
  std::vector<float> weightsWithin(int count) const;

  std::vector<float> kernel_;
  int threads_;
};

}  // namespace zenbrio
