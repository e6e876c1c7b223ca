#include "core/conversion/palette_characters.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "core/conversion/colour_space.h"
#include "core/picture/pixel_view.h"
#include "core/text/carried_error.h"
#include "core/text/palette_pairs.h"
#include "core/text/quick_oklab.h"

namespace zenbrio {

namespace {

// As the colour benchmark settled them on its pictures for tuning: the characters of even ink,
// one for each band of ink share; the pairs of each character judged again in OKLab (more judge
// a little better at the cost of time); the weight of lightness there, as the sixteen's pairs
// weigh it (palette_pairs.cpp); and the share of each cell's error carried on.
constexpr int Bands = 24;
constexpr std::size_t PairsEach = 4;
constexpr float LightWeight = 0.5f;
constexpr float Carried = 0.6f;

struct Vec {
  double x = 0, y = 0, z = 0;
};

double dot(const Vec& a, const Vec& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A character's ink block by block as the fit sees it, its mean and mean square.
struct Ink {
  int position = 0;
  std::vector<float> cover;
  double mean = 0, square = 0;
};

void inkOf(const GlyphLayouts& layouts, const CellBlocks& blocks, int position, double gain,
           Ink& ink) {
  ink.position = position;
  ink.cover.assign((static_cast<std::size_t>(blocks.count()) + 3) / 4 * 4, 0.f);
  ink.mean = ink.square = 0;
  const float* shares = layouts.of(blocks.side, position);
  for (std::size_t b = 0; b < static_cast<std::size_t>(blocks.count()); ++b) {
    const double a = std::min(1.0, gain * shares[b]);
    ink.cover[b] = static_cast<float>(a);
    ink.mean += blocks.weight[b] * a;
    ink.square += blocks.weight[b] * a * a;
  }
}

// Of every band of ink share, the character whose ink is the most even across its cell (the
// first in database order of equals).
std::vector<Ink> evenInks(const GlyphLayouts& layouts, const CellBlocks& blocks, double gain) {
  std::vector<Ink> all(static_cast<std::size_t>(layouts.count()));
  double most = 0;
  for (std::size_t p = 0; p < all.size(); ++p) {
    inkOf(layouts, blocks, static_cast<int>(p), gain, all[p]);
    most = std::max(most, all[p].mean);
  }
  const auto spread = [&](std::size_t p) { return all[p].square - all[p].mean * all[p].mean; };
  std::vector<std::ptrdiff_t> best(static_cast<std::size_t>(Bands), -1);
  for (std::size_t p = 0; p < all.size() && most > 0; ++p) {
    const auto band =
        static_cast<std::size_t>(std::min(Bands - 1, static_cast<int>(all[p].mean / most * Bands)));
    if (best[band] < 0 || spread(p) < spread(static_cast<std::size_t>(best[band])))
      best[band] = static_cast<std::ptrdiff_t>(p);
  }
  std::vector<Ink> inks;
  for (std::ptrdiff_t p : best)
    if (p >= 0) inks.push_back(all[static_cast<std::size_t>(p)]);
  return inks;
}

// The sixteen colours in light, in cone responses, and their products with one another.
struct Sixteen {
  std::array<Vec, 16> linear;
  std::array<Triple, 16> cones;
  std::array<std::array<double, 16>, 16> products;
};

const Sixteen& sixteen() {
  static const Sixteen made = [] {
    Sixteen s;
    for (std::size_t n = 0; n < 16; ++n) {
      const uint32_t c = paletteColour(static_cast<int>(n));
      s.linear[n] = {linearOf(redOf(c)), linearOf(greenOf(c)), linearOf(blueOf(c))};
      s.cones[n] = quick::conesOf(Triple{static_cast<float>(s.linear[n].x),
                                         static_cast<float>(s.linear[n].y),
                                         static_cast<float>(s.linear[n].z)});
    }
    for (std::size_t i = 0; i < 16; ++i)
      for (std::size_t p = 0; p < 16; ++p) s.products[i][p] = dot(s.linear[i], s.linear[p]);
    return s;
  }();
  return made;
}

// A character with a pair, and its error by least squares in light.
struct Option {
  double error = std::numeric_limits<double>::infinity();
  const Ink* ink = nullptr;
  int paletteInk = 0, paper = 0;
};

// What one cell is compared with: its blocks in light and in OKLab (block by block, as many as
// a multiple of four, the rest of no weight), with the error carried into it.
struct CellView {
  std::vector<Vec> light;
  std::vector<float> weight, l, a, b;
  Vec sum;
};

void viewOf(const float* colours, const CellBlocks& blocks, const Vec& carried, CellView& view) {
  const std::size_t n = static_cast<std::size_t>(blocks.count()), padded = (n + 3) / 4 * 4;
  view.light.assign(n, Vec{});
  view.weight.assign(padded, 0.f);
  view.l.assign(padded, 0.f), view.a.assign(padded, 0.f), view.b.assign(padded, 0.f);
  view.sum = carried;
  for (std::size_t k = 0; k < n; ++k) {
    const Vec x{colours[3 * k], colours[3 * k + 1], colours[3 * k + 2]};
    view.light[k] = x;
    view.weight[k] = static_cast<float>(blocks.weight[k]);
    view.sum.x += blocks.weight[k] * x.x, view.sum.y += blocks.weight[k] * x.y,
        view.sum.z += blocks.weight[k] * x.z;
    const Triple shown{std::clamp(static_cast<float>(x.x + carried.x), 0.f, 1.f),
                       std::clamp(static_cast<float>(x.y + carried.y), 0.f, 1.f),
                       std::clamp(static_cast<float>(x.z + carried.z), 0.f, 1.f)};
    const Triple lab = quick::labOfCones(quick::conesOf(shown));
    view.l[k] = lab.x, view.a[k] = lab.y, view.b[k] = lab.z;
  }
}

// The character's best few pairs by least squares in light: with X each block's colour, a its
// ink and I, P the pair, the error less what is the same for every pair is
// -2 I.M - 2 P.(S - M) + |I|^2 q + 2 I.P (m - q) + |P|^2 (1 - 2m + q), where M sums a X, S sums
// X, and m and q are the ink's mean and mean square; the carried error adds to every X.
void bestPairsOf(const Ink& ink, const CellView& view, const Vec& carried,
                 std::vector<Option>& kept) {
  const Sixteen& s = sixteen();
  Vec mixed{ink.mean * carried.x, ink.mean * carried.y, ink.mean * carried.z};
  for (std::size_t k = 0; k < view.light.size(); ++k) {
    const double w = view.weight[k] * ink.cover[k];
    mixed.x += w * view.light[k].x, mixed.y += w * view.light[k].y, mixed.z += w * view.light[k].z;
  }
  const double m = ink.mean, q = ink.square;
  std::array<double, 16> inkTerms, paperTerms;
  for (std::size_t n = 0; n < 16; ++n) {
    const double im = dot(s.linear[n], mixed), own = s.products[n][n];
    inkTerms[n] = -2 * im + q * own;
    paperTerms[n] = -2 * (dot(s.linear[n], view.sum) - im) + (1 - 2 * m + q) * own;
  }
  std::vector<Option> best(PairsEach);
  for (std::size_t i = 0; i < 16; ++i)
    for (std::size_t p = 0; p < 16; ++p) {
      const double error = inkTerms[i] + paperTerms[p] + 2 * (m - q) * s.products[i][p];
      if (!(error < best.back().error)) continue;
      std::size_t at = best.size() - 1;
      while (at > 0 && error < best[at - 1].error) best[at] = best[at - 1], --at;
      best[at] = {error, &ink, static_cast<int>(i), static_cast<int>(p)};
    }
  for (const Option& o : best)
    if (o.ink) kept.push_back(o);
}

// The error in OKLab of a character with a pair, block by block, each weighed by its share; or
// any error of `least` or more once it is plain that it comes to that much.
double labError(const Option& option, const CellView& view, double least) {
  const Sixteen& s = sixteen();
  const Triple ink = s.cones[static_cast<std::size_t>(option.paletteInk)];
  const Triple paper = s.cones[static_cast<std::size_t>(option.paper)];
  const std::vector<float>& cover = option.ink->cover;
  double error = 0;
  quick::Four mixes;
  float four[4];
  for (std::size_t from = 0; from < view.weight.size(); from += 4) {
    for (std::size_t k = 0; k < 4; ++k) {
      const float a = cover[from + k];
      mixes.l[k] = paper.x + a * (ink.x - paper.x);
      mixes.m[k] = paper.y + a * (ink.y - paper.y);
      mixes.s[k] = paper.z + a * (ink.z - paper.z);
    }
    quick::distances(mixes, view.l.data() + from, view.a.data() + from, view.b.data() + from,
                     LightWeight, four);
    for (std::size_t k = 0; k < 4; ++k) error += view.weight[from + k] * four[k];
    if (!(error < least)) return least;
  }
  return error;
}

}  // namespace

StandardCells chooseStandardCells(const CellColourBlocks& cells, const GlyphLayouts& layouts,
                                  const std::vector<int>& positions, const ColourFit& fit) {
  const CellBlocks& blocks = cells.blocks();
  const CharGrid& grid = cells.grid();
  const int lines = grid.NumLine, chars = grid.NumChar;
  const Sixteen& s = sixteen();
  const std::vector<Ink> even = evenInks(layouts, blocks, fit.gain);
  StandardCells out{.positions = positions, .pairs = {}};
  out.pairs.resize(lines, chars);
  CarriedError carrying(chars, Carried);
  Ink own;
  CellView view;
  std::vector<float> colours(static_cast<std::size_t>(blocks.count()) * 3);
  std::vector<Option> kept;
  for (int i = 0; i < lines; ++i) {
    for (int j = 0; j < chars; ++j) {
      const std::size_t c = static_cast<std::size_t>(i) * static_cast<std::size_t>(chars) +
                            static_cast<std::size_t>(j);
      const Triple into = carrying.at(j);
      const Vec carried{into.x, into.y, into.z};
      cells.coloursOf(c, colours.data());
      viewOf(colours.data(), blocks, carried, view);
      inkOf(layouts, blocks, positions[c], fit.gain, own);
      kept.clear();
      bestPairsOf(own, view, carried, kept);
      for (const Ink& ink : even) bestPairsOf(ink, view, carried, kept);
      Option chosen = kept.front();
      double least = std::numeric_limits<double>::infinity();
      for (const Option& option : kept) {
        const double error = labError(option, view, least);
        if (error < least) least = error, chosen = option;
      }
      out.positions[c] = chosen.ink->position;
      out.pairs.at(i, j) = {paletteColour(chosen.paletteInk), paletteColour(chosen.paper),
                            static_cast<float>(chosen.ink->mean),
                            static_cast<float>(chosen.ink->square)};
      // What the cell lacks on the whole, in light.
      const Vec& ink = s.linear[static_cast<std::size_t>(chosen.paletteInk)];
      const Vec& paper = s.linear[static_cast<std::size_t>(chosen.paper)];
      const double m = chosen.ink->mean;
      carrying.carry(j, {static_cast<float>(view.sum.x - (m * ink.x + (1 - m) * paper.x)),
                         static_cast<float>(view.sum.y - (m * ink.y + (1 - m) * paper.y)),
                         static_cast<float>(view.sum.z - (m * ink.z + (1 - m) * paper.z))});
    }
    carrying.nextLine();
  }
  return out;
}

}  // namespace zenbrio
