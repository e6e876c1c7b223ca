#include "core/shape/shape_space.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/conversion/parallel_shares.h"
#include "core/shape/principal_axes.h"

namespace zenbrio {

namespace {

// Principal axes compared; under the blur the narrower ones hold next to nothing.
constexpr int KeptAxes = 32;

// The cost of a difference of blurred blocks: each block's difference weighed by its share of
// the cell, and the difference between neighbouring blocks by `pair`, since an edge that
// runs the wrong way is what the eye notices first. Given as the matrix R with |R x|^2 the cost
// of x (the transposed Cholesky factor of the cost's form).
std::vector<double> costRoot(const CellBlocks& blocks, double pair) {
  const std::size_t n = static_cast<std::size_t>(blocks.count());
  const std::size_t side = static_cast<std::size_t>(blocks.side);
  std::vector<double> form(n * n, 0);
  for (std::size_t b = 0; b < n; ++b) form[b * n + b] = blocks.weight[b];
  const auto link = [&](std::size_t a, std::size_t b) {
    form[a * n + a] += pair;
    form[b * n + b] += pair;
    form[a * n + b] -= pair;
    form[b * n + a] -= pair;
  };
  for (std::size_t y = 0; y < side; ++y)
    for (std::size_t x = 0; x < side; ++x) {
      if (x + 1 < side) link(y * side + x, y * side + x + 1);
      if (y + 1 < side) link(y * side + x, (y + 1) * side + x);
    }
  std::vector<double> lower(n * n, 0);  // form = lower * lower^T
  for (std::size_t j = 0; j < n; ++j) {
    double diagonal = form[j * n + j];
    for (std::size_t k = 0; k < j; ++k) diagonal -= lower[j * n + k] * lower[j * n + k];
    lower[j * n + j] = std::sqrt(std::max(diagonal, 1e-30));
    for (std::size_t i = j + 1; i < n; ++i) {
      double sum = form[i * n + j];
      for (std::size_t k = 0; k < j; ++k) sum -= lower[i * n + k] * lower[j * n + k];
      lower[i * n + j] = sum / lower[j * n + j];
    }
  }
  std::vector<double> root(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) root[i * n + j] = lower[j * n + i];
  return root;
}

// `matrix` is upper triangular, as the cost's root is: the zeros below the diagonal are left
// out, which adds nothing to any sum.
void multiplyUpper(const std::vector<double>& matrix, const float* in, int n, float* out) {
  for (int i = 0; i < n; ++i) {
    double sum = 0;
    const double* row = matrix.data() + static_cast<std::ptrdiff_t>(i) * n;
    for (int j = i; j < n; ++j) sum += row[j] * in[j];
    out[i] = static_cast<float>(sum);
  }
}

// The database's blurred shapes, weighed by the cost's root, and the widest axes of their spread
// taken back through the root: what turns blurred blocks into their place in one step.
ShapeAxes measureAxes(const GlyphLayouts& layouts, const CellBlocks& blocks,
                      const GaussianBlur& blur, double pair, int threads) {
  const int n = blocks.count();
  const std::size_t size = static_cast<std::size_t>(n);
  const std::vector<double> root = costRoot(blocks, pair);
  std::vector<float> weighed(static_cast<std::size_t>(layouts.count()) * size);
  inShares(layouts.count(), threads, [&](int from, int to) {
    std::vector<float> glyph(size);
    for (int p = from; p < to; ++p) {
      std::copy_n(layouts.of(blocks.side, p), n, glyph.data());
      blur.apply(glyph.data(), blocks.side, blocks.side);
      multiplyUpper(root, glyph.data(), n, weighed.data() + static_cast<std::ptrdiff_t>(p) * n);
    }
  });
  const PrincipalAxes axes(weighed, n, threads);
  ShapeAxes measured{.key = {}, .dims = std::min(n, KeptAxes), .turn = {}};
  const std::size_t dims = static_cast<std::size_t>(measured.dims);
  measured.turn.resize(size * dims);
  for (std::size_t a = 0; a < dims; ++a)
    for (std::size_t j = 0; j < size; ++j) {
      double sum = 0;
      for (std::size_t k = 0; k < size; ++k)
        sum += axes.axis(static_cast<int>(a))[k] * root[k * size + j];
      measured.turn[j * dims + a] = static_cast<float>(sum);
    }
  return measured;
}

}  // namespace

ShapeSpace::ShapeSpace(const GlyphLayouts& layouts, const CellBlocks& blocks,
                       const GaussianBlur& blur, double pair, int threads)
    : blocks_(blocks), blur_(blur) {
  ShapeAxesKey key{.weights = blocks.weight, .blur = {}, .pair = pair};
  for (int d = -blur.radius(); d <= blur.radius(); ++d) key.blur.push_back(blur.weight(d));
  axes_ = layouts.shapeAxes().axes(
      key, [&] { return measureAxes(layouts, blocks, blur, pair, threads); });
  dims_ = axes_->dims;
  const int n = blocks.count();
  shapes_.resize(static_cast<std::size_t>(layouts.count()) * static_cast<std::size_t>(dims_));
  inShares(layouts.count(), threads, [&](int from, int to) {
    std::vector<float> glyph(static_cast<std::size_t>(n));
    for (int p = from; p < to; ++p) {
      std::copy_n(layouts.of(blocks.side, p), n, glyph.data());
      blur_.apply(glyph.data(), blocks.side, blocks.side);
      turn(glyph.data(), shapes_.data() + static_cast<std::ptrdiff_t>(p) * dims_);
    }
  });
}

void ShapeSpace::place(std::vector<float>& target, std::vector<float>& turned) const {
  blur_.apply(target.data(), blocks_.side, blocks_.side);
  turned.resize(static_cast<std::size_t>(dims_));
  turn(target.data(), turned.data());
}

// Block by block, each adding to every axis: the sums then run side by side in wide registers,
// each in the same order as one axis at a time.
void ShapeSpace::turn(const float* blurred, float* __restrict out) const {
  const int n = blocks_.count();
  std::fill_n(out, dims_, 0.f);
  for (int k = 0; k < n; ++k) {
    const float* __restrict column = axes_->turn.data() + static_cast<std::ptrdiff_t>(k) * dims_;
    const float block = blurred[k];
    for (int a = 0; a < dims_; ++a) out[a] += column[a] * block;
  }
}

}  // namespace zenbrio
