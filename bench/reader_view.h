#pragma once

// The text as a reader sees it: drawn in IPAGothic at 16 pixels per full-width cell (8 per
// half-width one), antialiased, black on white; the picture resized to the drawing; both
// blurred and compared by SSIM as scikit-image's structural_similarity compares them (7 x 7
// uniform window, sample covariance, data range 255, the border of 3 pixels left out), the
// blur as scipy's gaussian_filter (reflected edges, 4 sigma wide).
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

// skimage.metrics.structural_similarity(x, y, data_range=255) for grey pictures.
inline double readerSsim(const GreyImage& x, const GreyImage& y) {
  constexpr int Half = 3, N = 49;
  constexpr double C1 = (0.01 * 255) * (0.01 * 255), C2 = (0.03 * 255) * (0.03 * 255);
  constexpr double CovarianceNorm = double(N) / (N - 1);
  double total = 0;
  long count = 0;
  for (int cy = Half; cy < x.height - Half; ++cy)
    for (int cx = Half; cx < x.width - Half; ++cx) {
      double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
      for (int dy = -Half; dy <= Half; ++dy)
        for (int dx = -Half; dx <= Half; ++dx) {
          const double a = x.at(cx + dx, cy + dy), b = y.at(cx + dx, cy + dy);
          sx += a, sy += b, sxx += a * a, syy += b * b, sxy += a * b;
        }
      const double ux = sx / N, uy = sy / N;
      const double vx = CovarianceNorm * (sxx / N - ux * ux);
      const double vy = CovarianceNorm * (syy / N - uy * uy);
      const double vxy = CovarianceNorm * (sxy / N - ux * uy);
      total += (2 * ux * uy + C1) * (2 * vxy + C2) / ((ux * ux + uy * uy + C1) * (vx + vy + C2));
      ++count;
    }
  return count > 0 ? total / count : 0;
}

// SSIM of a drawn text against its picture, both blurred by `sigma` pixels.
inline double readerScore(const GreyImage& picture, const GreyImage& drawn, double sigma) {
  return readerSsim(readerBlur(picture, sigma), readerBlur(drawn, sigma));
}

}  // namespace zenbrio::bench
