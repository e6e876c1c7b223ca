/*
 * Turns terminal output into an image and measures how far it is from a picture. Text goes through
 * readTerminal and drawTerminal to a QImage, which linearOfImage splits into three planes, while
 * resizedTo brings the picture to the same size. Blurring has to come before labOf, since light
 * adds up linearly and CIELAB values do not. deltaE2000 then judges pairs of pixels, and
 * readerSsim the lightness as a whole. The functions share no state, but those that compare two
 * images need them equal in size.
 */
#pragma once

// Coloured text as a reader sees it on a terminal: ANSI escapes read into cells of ink and
// paper, each cell's paper filled and its character drawn in IPAGothic at 16 pixels per line in
// its ink; pictures in linear light, blurred, turned to CIELAB and compared by CIEDE2000 and by
// SSIM of L*.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "core/conversion/colour_space.h"
#include "grey_image.h"
#include "reader_view.h"

namespace zenbrio::bench {

// Colours are 0xRRGGBB as they appear on screen, with reverse video already resolved by
// readTerminal.
struct TerminalCell {
  char32_t character = U' ';
  uint32_t ink = 0x000000;
  uint32_t paper = 0xFFFFFF;
};

using TerminalLines = std::vector<std::vector<TerminalCell>>;

// xterm's 256 colours.
inline uint32_t xtermColour(int n) {
  static constexpr uint32_t Standard[16] = {
      0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
      0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  // The clamp only matters for a negative number, which becomes 0.
  if (n < 16) return Standard[std::clamp(n, 0, 15)];
  if (n >= 232) {
    // The grey ramp climbs in steps of 10, from 8 at number 232 to 238 at number 255.
    const uint32_t g = static_cast<uint32_t>(8 + 10 * (n - 232));
    return g << 16 | g << 8 | g;
  }
  static constexpr int Levels[6] = {0, 95, 135, 175, 215, 255};
  // The rest is a cube of six levels a channel, with blue running fastest. For 208, k is 192: red
  // 192 / 36 = 5, green 32 % 6 = 2 and blue 0, which gives 255, 135, 0.
  const int k = n - 16;
  return static_cast<uint32_t>(Levels[k / 36]) << 16 |
         static_cast<uint32_t>(Levels[k / 6 % 6]) << 8 | static_cast<uint32_t>(Levels[k % 6]);
}

// Reads select-graphic-rendition escapes (other escapes are passed over); the terminal's own
// colours are black ink on white paper.
inline TerminalLines readTerminal(const QString& text) {
  // Starts with one open line, so that lines.back() exists for the first character.
  TerminalLines lines(1);
  // Colours and reverse hold until changed, across line ends too, as on a terminal.
  uint32_t ink = 0x000000, paper = 0xFFFFFF;
  bool reverse = false;
  // In UTF-32 each element is a whole character. In QString's UTF-16 some would be split in two.
  const std::u32string all = text.toStdU32String();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const char32_t c = all[i];
    if (c == U'\x1b' && i + 1 < all.size() && all[i + 1] == U'[') {
      // Looks for the byte that ends the escape, the first from @ to ~. Parameters are digits and
      // semicolons, which lie below that range.
      std::size_t end = i + 2;
      while (end < all.size() && !(all[end] >= U'@' && all[end] <= U'~')) ++end;
      if (end < all.size() && all[end] == U'm') {
        std::vector<int> p;
        int value = 0;
        bool any = false;
        // Runs up to and including the final m, which closes the last number just as a semicolon
        // closes the others.
        for (std::size_t k = i + 2; k <= end; ++k) {
          if (all[k] == U';' || k == end) {
            // A parameter left out counts as 0, so an escape with none at all is a full reset.
            p.push_back(any ? value : 0);
            value = 0, any = false;
          } else if (all[k] >= U'0' && all[k] <= U'9') {
            value = value * 10 + static_cast<int>(all[k] - U'0'), any = true;
          }
        }
        for (std::size_t k = 0; k < p.size(); ++k) {
          const int v = p[k];
          if (v == 0)
            ink = 0x000000, paper = 0xFFFFFF, reverse = false;
          else if (v == 7)
            reverse = true;
          else if (v == 27)
            reverse = false;
          else if (v >= 30 && v <= 37)
            ink = xtermColour(v - 30);
          else if (v >= 90 && v <= 97)
            ink = xtermColour(v - 90 + 8);
          else if (v >= 40 && v <= 47)
            paper = xtermColour(v - 40);
          else if (v >= 100 && v <= 107)
            paper = xtermColour(v - 100 + 8);
          else if (v == 39)
            ink = 0x000000;
          else if (v == 49)
            paper = 0xFFFFFF;
          else if ((v == 38 || v == 48) && k + 1 < p.size()) {
            uint32_t colour = 0;
            if (p[k + 1] == 5 && k + 2 < p.size()) {
              // The colour number and the 5 before it are stepped over, or they would be read as
              // codes of their own.
              colour = xtermColour(p[k + 2]);
              k += 2;
            } else if (p[k + 1] == 2 && k + 4 < p.size()) {
              colour = static_cast<uint32_t>(p[k + 2]) << 16 |
                       static_cast<uint32_t>(p[k + 3]) << 8 | static_cast<uint32_t>(p[k + 4]);
              // Steps over the 2 and the three channels. In 38;2;255;135;0 the last 0 would
              // otherwise be taken as a reset and undo the colour just set.
              k += 4;
            }
            (v == 38 ? ink : paper) = colour;
          }
        }
      }
      // The loop's own step then passes the final byte. An escape cut off by the end of the text
      // ends the reading.
      i = end;
      continue;
    }
    // Dropped so that a carriage return before a newline makes no cell.
    if (c == U'\r') continue;
    if (c == U'\n') {
      lines.emplace_back();
      continue;
    }
    // The swap is made per cell and leaves ink and paper as they were set, so a colour changed
    // during reverse video still lands on the right one when it ends.
    lines.back().push_back(reverse ? TerminalCell{c, paper, ink} : TerminalCell{c, ink, paper});
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // Empty lines at the end are gone by now, so a closing newline adds no row to the drawing. Text
  // without any cells gives no lines.
  return lines;
}

// Linear-light red, green and blue planes.
struct LinearImage {
  // Each plane holds width times height values, row after row without padding.
  int width = 0, height = 0;
  std::vector<float> planes[3];
  LinearImage(int w, int h) : width(w), height(h) {
    for (auto& p : planes) p.assign(static_cast<std::size_t>(w) * h, 0.f);
  }
};

// The image must be in a 32-bit format, as its rows are read as QRgb. Alpha is ignored.
inline LinearImage linearOfImage(const QImage& image) {
  LinearImage out(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * out.width + x;
      out.planes[0][at] = linearOf(qRed(row[x]));
      out.planes[1][at] = linearOf(qGreen(row[x]));
      out.planes[2][at] = linearOf(qBlue(row[x]));
    }
  }
  return out;
}

// Lays the cells out on a fixed grid of columns, with a wide character taking as many as columnsOf
// says. The widest line sets the image's width, and shorter ones leave white to their right.
inline QImage drawTerminal(const TerminalLines& lines) {
  int columns = 0;
  for (const auto& line : lines) {
    int c = 0;
    for (const TerminalCell& cell : line) c += columnsOf(cell.character);
    columns = std::max(columns, c);
  }
  // At least one pixel each way, since an empty QImage cannot be painted on.
  QImage image(std::max(1, columns * ReaderColumn),
               std::max(1, static_cast<int>(lines.size()) * ReaderLine), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font(QStringLiteral("IPAGothic"));
  // Set in pixels rather than points, so the drawing does not depend on the screen's resolution.
  font.setPixelSize(ReaderLine);
  painter.setFont(font);
  // drawText takes the baseline, which lies this far below the top of the cell.
  const int ascent = QFontMetrics(font).ascent();
  for (std::size_t row = 0; row < lines.size(); ++row) {
    int column = 0;
    for (const TerminalCell& cell : lines[row]) {
      const int width = columnsOf(cell.character) * ReaderColumn;
      const int x = column * ReaderColumn, y = static_cast<int>(row) * ReaderLine;
      // The paper goes down before the character, which it would otherwise cover.
      painter.fillRect(x, y, width, ReaderLine, QColor::fromRgb(cell.paper));
      // Neither the plain nor the ideographic space has ink, so their paper is all there is to
      // draw.
      if (cell.character != U' ' && cell.character != U'\u3000') {
        painter.setPen(QColor::fromRgb(cell.ink));
        painter.drawText(x, y + ascent, QString::fromUcs4(&cell.character, 1));
      }
      column += columnsOf(cell.character);
    }
  }
  painter.end();
  return image;
}

// A Gaussian blur of every plane, 3 sigma each side, the edges reflected, rows shared out
// among threads.
inline LinearImage blurred(const LinearImage& in, double sigma) {
  // Rounded to whole pixels: a sigma of 4 gives 12 on each side, a sigma of 8 gives 24.
  const int radius = std::max(1, static_cast<int>(3 * sigma + 0.5));
  std::vector<float> kernel;
  double sum = 0;
  for (int d = -radius; d <= radius; ++d)
    kernel.push_back(static_cast<float>(std::exp(-0.5 * d * d / (sigma * sigma)))),
        sum += kernel.back();
  // The weights are made to add up to 1, so that an even area keeps its brightness.
  for (float& w : kernel) w = static_cast<float>(w / sum);
  // Mirrors an index at the edge, with the edge pixel repeated: -1 becomes 0, -2 becomes 1 and n
  // becomes n - 1. It loops because in an image smaller than the radius one reflection can land
  // beyond the other edge.
  const auto reflect = [](int i, int n) {
    while (i < 0 || i >= n) i = i < 0 ? -i - 1 : 2 * n - i - 1;
    return i;
  };
  // A Gaussian can be applied along the rows and then down the columns. With a radius of 12 that
  // takes 25 + 25 products a pixel instead of 625.
  LinearImage along(in.width, in.height), out(in.width, in.height);
  const auto pass = [&](const LinearImage& from, LinearImage& to, bool vertical, int y0, int y1) {
    for (int p = 0; p < 3; ++p)
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < in.width; ++x) {
          float v = 0;
          for (int d = -radius; d <= radius; ++d) {
            const int sx = vertical ? x : reflect(x + d, in.width);
            const int sy = vertical ? reflect(y + d, in.height) : y;
            v += kernel[static_cast<std::size_t>(d + radius)] *
                 from.planes[p][static_cast<std::size_t>(sy) * in.width + sx];
          }
          to.planes[p][static_cast<std::size_t>(y) * in.width + x] = v;
        }
  };
  for (bool vertical : {false, true}) {
    std::vector<std::thread> threads;
    const int count = 8;
    for (int t = 0; t < count; ++t)
      threads.emplace_back([&, t] {
        // The bands meet without gap or overlap: 100 rows split as 0 to 12, 12 to 25 and so on up
        // to 87 to 100. Each thread writes only its own rows, so no lock is needed.
        pass(vertical ? along : in, vertical ? out : along, vertical, in.height * t / count,
             in.height * (t + 1) / count);
      });
    // All threads must finish before the vertical pass, which reads rows that other threads wrote.
    for (auto& t : threads) t.join();
  }
  return out;
}

struct Lab {
  double l, a, b;
};

// Takes linear light from 0 to 1 with the sRGB primaries. Each of X, Y and Z is relative to the
// D65 white, so that full white comes out as L* 100 with a and b practically 0.
inline Lab labOf(double r, double g, double b) {
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const auto f = [](double t) {
    // Near black a straight line replaces the cube root, whose slope would grow without bound. The
    // two meet at 216 / 24389, where both give 6 / 29.
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// CIEDE2000 with kL = kC = kH = 1.
inline double deltaE2000(const Lab& p, const Lab& q) {
  constexpr double Pi = 3.14159265358979323846;
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cm = (c1 + c2) / 2;
  // Stretches the a axis for dull colours: g is 0.5 at grey and falls towards 0 as the chroma
  // grows.
  const double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double C1 = std::hypot(a1, p.b), C2 = std::hypot(a2, q.b);
  // The hue angle in degrees from 0 up to 360. A pure grey has none and gets 0.
  const auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = std::atan2(b, a) * 180 / Pi;
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  const double dL = q.l - p.l, dC = C2 - C1;
  double dh = 0;
  // When either colour is grey there is no hue to compare, and the difference stays 0.
  if (C1 * C2 != 0) {
    dh = h2 - h1;
    // Takes the short way round the circle: from 350 to 10 degrees is +20, not -340.
    if (dh > 180)
      dh -= 360;
    else if (dh < -180)
      dh += 360;
  }
  const double dH = 2 * std::sqrt(C1 * C2) * std::sin(dh * Pi / 360);
  const double Lm = (p.l + q.l) / 2, Cm = (C1 + C2) / 2;
  double hm = h1 + h2;
  if (C1 * C2 != 0) {
    // The mean must lie on the short arc too. For 350 and 10 the sum of 360 is brought to 0,
    // giving 0 rather than 180. With a grey on one side the sum is left whole, and is simply the
    // other colour's hue.
    if (std::abs(h1 - h2) > 180) hm += h1 + h2 < 360 ? 360 : -360;
    hm /= 2;
  }
  const double t = 1 - 0.17 * std::cos((hm - 30) * Pi / 180) + 0.24 * std::cos(2 * hm * Pi / 180) +
                   0.32 * std::cos((3 * hm + 6) * Pi / 180) -
                   0.20 * std::cos((4 * hm - 63) * Pi / 180);
  const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
  const double rc = 2 * std::sqrt(std::pow(Cm, 7) / (std::pow(Cm, 7) + std::pow(25.0, 7)));
  // Lightness differences weigh most around L* 50, where the divisor is 1. Near white it grows to
  // about 1.75.
  const double sl = 1 + 0.015 * (Lm - 50) * (Lm - 50) / std::sqrt(20 + (Lm - 50) * (Lm - 50));
  const double sc = 1 + 0.045 * Cm, sh = 1 + 0.015 * Cm * t;
  // Ties chroma and hue differences together for strong blues. It fades quickly away from a hue of
  // 275 degrees and for dull colours.
  const double rt = -std::sin(2 * dTheta * Pi / 180) * rc;
  return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                   rt * (dC / sc) * (dH / sh));
}

// The two run in opposite directions: a lower deltaE is closer, a higher ssimL is more alike.
struct ColourScore {
  double deltaE = 0;
  double ssimL = 0;
};

// Both pictures blurred by `sigma` in linear light, then compared in CIELAB.
inline ColourScore colourScore(const LinearImage& picture, const LinearImage& drawn, double sigma) {
  // The two images must have the same size, because one index walks both.
  const LinearImage a = blurred(picture, sigma), b = blurred(drawn, sigma);
  GreyImage la(a.width, a.height, 0.f), lb(a.width, a.height, 0.f);
  double sum = 0;
  for (std::size_t i = 0; i < a.planes[0].size(); ++i) {
    const Lab p = labOf(a.planes[0][i], a.planes[1][i], a.planes[2][i]);
    const Lab q = labOf(b.planes[0][i], b.planes[1][i], b.planes[2][i]);
    sum += deltaE2000(p, q);
    la.values[i] = static_cast<float>(2.55 * p.l);
    lb.values[i] = static_cast<float>(2.55 * q.l);
  }
  return {sum / static_cast<double>(a.planes[0].size()), readerSsim(la, lb)};
}

// The picture resized to a drawing's size, in linear light.
inline LinearImage resizedTo(const LinearImage& picture, int width, int height) {
  // Each plane is resized on its own as a grey image. As the values are linear light, pixels merge
  // as their light would.
  LinearImage out(width, height);
  for (int p = 0; p < 3; ++p) {
    GreyImage grey(picture.width, picture.height, 0.f);
    grey.values = picture.planes[p];
    out.planes[p] = resized(grey, width, height).values;
  }
  return out;
}

}  // namespace zenbrio::bench
