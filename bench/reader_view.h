#pragma once

// The text as a reader sees it: drawn in IPAGothic at 16 pixels per full-width cell (8 per
// half-width one), antialiased, black on white (or its negative, white on black); the picture
// resized to the drawing; both blurred and compared by SSIM as scikit-image's structural_similarity
// compares them (7 x 7 uniform window, sample covariance, data range 255, the border of 3 pixels
// left out), the blur as scipy's gaussian_filter (reflected edges, 4 sigma wide).
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "grey_image.h"

namespace zenbrio::bench {

constexpr int ReaderColumn = 8;  // a half-width character; a full-width one takes two
constexpr int ReaderLine = 16;

// Columns that a character takes in a terminal, as the peers count them.
inline int columnsOf(char32_t c) {
  const int w = ::wcwidth(static_cast<wchar_t>(c));
  return w == 2 ? 2 : 1;
}

inline int columnsOf(const QString& line) {
  int columns = 0;
  for (char32_t c : line.toUcs4()) columns += columnsOf(c);
  return columns;
}

// Values 0 to 255, as the reader's eye gets them.
inline GreyImage drawForReader(const QStringList& lines) {
  int columns = 0;
  for (const QString& line : lines) columns = std::max(columns, columnsOf(line));
  QImage image(columns * ReaderColumn, static_cast<int>(lines.size()) * ReaderLine,
               QImage::Format_Grayscale8);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(ReaderLine);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const int ascent = QFontMetrics(font).ascent();
  for (int row = 0; row < lines.size(); ++row) {
    int column = 0;
    for (char32_t c : lines[row].toUcs4()) {
      if (c != U' ' && c != U'\u3000')
        painter.drawText(column * ReaderColumn, row * ReaderLine + ascent,
                         QString::fromUcs4(&c, 1));
      column += columnsOf(c);
    }
  }
  painter.end();
  GreyImage out(image.width(), image.height(), 255.f);
  for (int y = 0; y < out.height; ++y) {
    const uchar* row = image.constScanLine(y);
    for (int x = 0; x < out.width; ++x) out.at(x, y) = row[x];
  }
  return out;
}

// One axis of a resampling with a tent filter widened by the shrinking, so that every input
// pixel counts when the picture gets smaller.
inline GreyImage resampleAxis(const GreyImage& in, int size, bool vertical) {
  const int from = vertical ? in.height : in.width;
  GreyImage out(vertical ? in.width : size, vertical ? size : in.height, 0.f);
  const double scale = double(from) / size, support = std::max(1.0, scale);
  for (int o = 0; o < size; ++o) {
    const double centre = (o + 0.5) * scale - 0.5;
    const int first = std::max(0, static_cast<int>(std::floor(centre - support)));
    const int last = std::min(from - 1, static_cast<int>(std::ceil(centre + support)));
    std::vector<double> weights;
    double sum = 0;
    for (int i = first; i <= last; ++i) {
      weights.push_back(std::max(0.0, 1 - std::abs(i - centre) / support));
      sum += weights.back();
    }
    for (int k = 0; k < (vertical ? out.width : out.height); ++k) {
      double value = 0;
      for (int i = first; i <= last; ++i)
        value +=
            weights[static_cast<std::size_t>(i - first)] * (vertical ? in.at(k, i) : in.at(i, k));
      (vertical ? out.at(k, o) : out.at(o, k)) = static_cast<float>(value / sum);
    }
  }
  return out;
}

inline GreyImage resized(const GreyImage& in, int width, int height) {
  return resampleAxis(resampleAxis(in, width, false), height, true);
}

// scipy.ndimage.gaussian_filter: reflected edges (d c b a | a b c d), 4 sigma each side.
inline GreyImage readerBlur(const GreyImage& in, double sigma) {
  const int radius = static_cast<int>(4 * sigma + 0.5);
  std::vector<double> kernel;
  double sum = 0;
  for (int d = -radius; d <= radius; ++d) {
    kernel.push_back(std::exp(-0.5 * d * d / (sigma * sigma)));
    sum += kernel.back();
  }
  for (double& w : kernel) w /= sum;
  // Every tap's source along a line of `n`, the reflection done once.
  const auto sources = [radius](int n) {
    std::vector<int> at;
    for (int i = -radius; i < n + radius; ++i) {
      int r = i;
      while (r < 0 || r >= n) r = r < 0 ? -r - 1 : 2 * n - r - 1;
      at.push_back(r);
    }
    return at;
  };
  const std::vector<int> across = sources(in.width), down = sources(in.height);
  GreyImage along(in.width, in.height, 0.f), out(in.width, in.height, 0.f);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      double v = 0;
      for (std::size_t d = 0; d < kernel.size(); ++d)
        v += kernel[d] * in.at(across[static_cast<std::size_t>(x) + d], y);
      along.at(x, y) = static_cast<float>(v);
    }
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      double v = 0;
      for (std::size_t d = 0; d < kernel.size(); ++d)
        v += kernel[d] * along.at(x, down[static_cast<std::size_t>(y) + d]);
      out.at(x, y) = static_cast<float>(v);
    }
  return out;
}

// The sums of `values` over every 7 x 7 window that lies wholly inside, at the window's centre
// less the border of 3 (width - 6 by height - 6), each line's sums first.
inline std::vector<double> windowSums(const std::vector<double>& values, int width, int height) {
  constexpr int Side = 7;
  const int w = width - Side + 1, h = height - Side + 1;
  std::vector<double> along(static_cast<std::size_t>(w) * height),
      out(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < height; ++y) {
    const double* row = &values[static_cast<std::size_t>(y) * width];
    for (int x = 0; x < w; ++x) {
      double sum = 0;
      for (int d = 0; d < Side; ++d) sum += row[x + d];
      along[static_cast<std::size_t>(y) * w + x] = sum;
    }
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double sum = 0;
      for (int d = 0; d < Side; ++d) sum += along[static_cast<std::size_t>(y + d) * w + x];
      out[static_cast<std::size_t>(y) * w + x] = sum;
    }
  return out;
}

// skimage.metrics.structural_similarity(x, y, data_range=255) for grey pictures.
inline double readerSsim(const GreyImage& x, const GreyImage& y) {
  constexpr int N = 49;
  constexpr double C1 = (0.01 * 255) * (0.01 * 255), C2 = (0.03 * 255) * (0.03 * 255);
  constexpr double CovarianceNorm = double(N) / (N - 1);
  if (x.width < 7 || x.height < 7) return 0;
  const std::size_t n = x.values.size();
  std::vector<double> a(n), b(n), aa(n), bb(n), ab(n);
  for (std::size_t i = 0; i < n; ++i) {
    a[i] = x.values[i], b[i] = y.values[i];
    aa[i] = a[i] * a[i], bb[i] = b[i] * b[i], ab[i] = a[i] * b[i];
  }
  const std::vector<double> sx = windowSums(a, x.width, x.height),
                            sy = windowSums(b, x.width, x.height),
                            sxx = windowSums(aa, x.width, x.height),
                            syy = windowSums(bb, x.width, x.height),
                            sxy = windowSums(ab, x.width, x.height);
  double total = 0;
  for (std::size_t i = 0; i < sx.size(); ++i) {
    const double ux = sx[i] / N, uy = sy[i] / N;
    const double vx = CovarianceNorm * (sxx[i] / N - ux * ux);
    const double vy = CovarianceNorm * (syy[i] / N - uy * uy);
    const double vxy = CovarianceNorm * (sxy[i] / N - ux * uy);
    total += (2 * ux * uy + C1) * (2 * vxy + C2) / ((ux * ux + uy * uy + C1) * (vx + vy + C2));
  }
  return total / static_cast<double>(sx.size());
}

// The drawing as light ink on a dark ground: antialiased ink blends linearly, so it is the
// negative of the drawing in dark ink on a light one.
inline GreyImage negativeOf(GreyImage drawn) {
  for (float& v : drawn.values) v = 255.f - v;
  return drawn;
}

// SSIM of a drawn text against its picture, both blurred by `sigma` pixels.
inline double readerScore(const GreyImage& picture, const GreyImage& drawn, double sigma) {
  return readerSsim(readerBlur(picture, sigma), readerBlur(drawn, sigma));
}

}  // namespace zenbrio::bench
