#include "core/shape/principal_axes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/conversion/parallel_shares.h"

namespace zenbrio {

namespace {

using Matrix = std::vector<double>;  // square, row by row

// Row by row on up to `threads` threads, each entry summed over the points in their order; the
// lower half is the upper's mirror image, the products being the same.
Matrix covarianceOf(const std::vector<float>& points, int dims, int threads) {
  const std::size_t d = static_cast<std::size_t>(dims);
  const std::size_t count = d ? points.size() / d : 0;
  std::vector<double> mean(d, 0);
  for (std::size_t p = 0; p < count; ++p)
    for (std::size_t i = 0; i < d; ++i) mean[i] += points[p * d + i] / double(count);
  Matrix covariance(d * d, 0);
  inShares(dims, threads, [&](int from, int to) {
    for (std::size_t i = static_cast<std::size_t>(from); i < static_cast<std::size_t>(to); ++i) {
      double* const row = covariance.data() + i * d;
      for (std::size_t p = 0; p < count; ++p) {
        const float* const point = points.data() + p * d;
        const double own = point[i] - mean[i];
        for (std::size_t j = i; j < d; ++j) row[j] += own * (point[j] - mean[j]);
      }
    }
  });
  for (std::size_t i = 0; i < d; ++i)
    for (std::size_t j = 0; j < i; ++j) covariance[i * d + j] = covariance[j * d + i];
  return covariance;
}

// One Jacobi rotation that clears a(p, q), applied to a and to the eigenvectors, the rows of v
// (held as rows so that each rotation runs along memory).
void rotate(Matrix& a, Matrix& v, std::size_t d, std::size_t p, std::size_t q) {
  const double theta = (a[q * d + q] - a[p * d + p]) / (2 * a[p * d + q]);
  const double t = std::copysign(1.0, theta) / (std::abs(theta) + std::sqrt(theta * theta + 1));
  const double c = 1 / std::sqrt(t * t + 1), s = t * c;
  for (std::size_t k = 0; k < d; ++k) {
    const double akp = a[k * d + p], akq = a[k * d + q];
    a[k * d + p] = c * akp - s * akq;
    a[k * d + q] = s * akp + c * akq;
  }
  for (std::size_t k = 0; k < d; ++k) {
    const double apk = a[p * d + k], aqk = a[q * d + k];
    a[p * d + k] = c * apk - s * aqk;
    a[q * d + k] = s * apk + c * aqk;
  }
  double* const vp = v.data() + p * d;
  double* const vq = v.data() + q * d;
  for (std::size_t k = 0; k < d; ++k) {
    const double vkp = vp[k], vkq = vq[k];
    vp[k] = c * vkp - s * vkq;
    vq[k] = s * vkp + c * vkq;
  }
}

// Eigenvectors (columns of the result) of a symmetric matrix by cyclic Jacobi sweeps.
Matrix eigenvectors(Matrix& a, std::size_t d) {
  Matrix v(d * d, 0);
  for (std::size_t i = 0; i < d; ++i) v[i * d + i] = 1;
  for (int sweep = 0; sweep < 50; ++sweep) {
    double off = 0;
    for (std::size_t p = 0; p < d; ++p)
      for (std::size_t q = p + 1; q < d; ++q) off += a[p * d + q] * a[p * d + q];
    if (off < 1e-22) break;
    for (std::size_t p = 0; p < d; ++p)
      for (std::size_t q = p + 1; q < d; ++q)
        if (a[p * d + q] != 0) rotate(a, v, d, p, q);
  }
  Matrix columns(d * d);
  for (std::size_t i = 0; i < d; ++i)
    for (std::size_t k = 0; k < d; ++k) columns[k * d + i] = v[i * d + k];
  return columns;
}

}  // namespace

PrincipalAxes::PrincipalAxes(const std::vector<float>& points, int dims, int threads)
    : dims_(dims) {
  const std::size_t d = static_cast<std::size_t>(dims);
  Matrix a = covarianceOf(points, dims, threads);
  const Matrix v = eigenvectors(a, d);
  std::vector<std::size_t> order(d);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t x, std::size_t y) { return a[x * d + x] > a[y * d + y]; });
  for (std::size_t axis : order)
    for (std::size_t k = 0; k < d; ++k) axes_.push_back(static_cast<float>(v[k * d + axis]));
}

}  // namespace zenbrio
