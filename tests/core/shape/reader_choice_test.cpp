#include "core/shape/reader_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/database/database_builder.h"
#include "core/shape/gaussian_blur.h"

namespace zenbrio {
namespace {

constexpr int Side = 5;

std::size_t u(int index) {
  return static_cast<std::size_t>(index);
}

// Glyphs of random blotches in each ninth of the 55 x 55 canvas.
GlyphLayouts randomGlyphs(int count, std::mt19937& random) {
  GlyphLayouts layouts;
  std::uniform_real_distribution<double> share(0.0, 0.8);
  for (int g = 0; g < count; ++g) {
    std::vector<uint32_t> pixels(u(GlyphSide * GlyphSide), 0xffffffffu);
    std::vector<double> density(9);
    for (double& d : density) d = share(random);
    for (int y = 0; y < GlyphSide; ++y)
      for (int x = 0; x < GlyphSide; ++x)
        if (std::bernoulli_distribution(density[u(y * 3 / GlyphSide * 3 + x * 3 / GlyphSide)])(
                random))
          pixels[u(y * GlyphSide + x)] = 0xff000000u;
    layouts.add(std::to_string(g), {GlyphSide, GlyphSide, GlyphSide, pixels.data()});
  }
  return layouts;
}

struct Case {
  BlockPicture picture;
  GlyphLayouts layouts;
  CellCandidates cells;
  std::vector<int> first;
};

// A picture of soft random blobs, and for every cell a few random candidates, the first chosen.
Case randomCase(unsigned seed, int lines, int chars) {
  std::mt19937 random(seed);
  Case c{{lines, chars, Side, {}}, randomGlyphs(16, random), {}, {}};
  const int width = chars * Side, height = lines * Side;
  std::uniform_real_distribution<double> phase(0, 6.28);
  const double a = phase(random), b = phase(random);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      c.picture.lightness.push_back(
          static_cast<float>(0.5 + 0.4 * std::sin(x * 0.21 + a) * std::cos(y * 0.17 + b)));
  std::uniform_int_distribution<int> glyph(0, 15);
  c.cells.keep = 6;
  for (int cell = 0; cell < lines * chars; ++cell) {
    for (int k = 0; k < c.cells.keep; ++k) c.cells.positions.push_back(glyph(random));
    c.first.push_back(c.cells.positions[u(cell * c.cells.keep)]);
  }
  c.cells.positions[7] = -1;  // a cell with fewer candidates than it keeps
  return c;
}

// The mean SSIM over the whole grid, worked out directly: the text's ink and the picture each
// blurred over a plane wide enough for the blur (the picture's edges repeated outwards), the
// render on its ground, and each block's window of side 3 (7 pixels of a 16-pixel cell).
double wholeScore(const Case& c, const std::vector<int>& chosen, bool lightInk) {
  const int width = c.picture.chars * Side, height = c.picture.lines * Side, margin = 12;
  const int w = width + 2 * margin, h = height + 2 * margin;
  std::vector<float> ink(u(w * h), 0.f);
  for (int cell = 0; cell < c.picture.lines * c.picture.chars; ++cell) {
    if (chosen[u(cell)] < 0) continue;  // empty: the bare ground
    const float* layout = c.layouts.of(Side, chosen[u(cell)]);
    for (int b = 0; b < Side * Side; ++b)
      ink[u((cell / c.picture.chars * Side + b / Side + margin) * w +
            cell % c.picture.chars * Side + b % Side + margin)] = layout[b];
  }
  const GaussianBlur blur(0.25 * Side, 1);
  blur.apply(ink.data(), w, h);
  std::vector<float> picture = c.picture.lightness;
  blur.applyMean(picture.data(), width, height);
  const auto render = [&](int y, int x) {
    const double v = ink[u((y + margin) * w + x + margin)];
    return lightInk ? v : 1 - v;
  };
  const auto seen = [&](int y, int x) {
    return double(picture[u(std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1))]);
  };
  double total = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const double p = render(y + dy, x + dx), q = seen(y + dy, x + dx);
          sx += p, sy += q, sxx += p * p, syy += q * q, sxy += p * q;
        }
      const double ux = sx / 9, uy = sy / 9, vx = sxx / 9 - ux * ux, vy = syy / 9 - uy * uy,
                   vxy = sxy / 9 - ux * uy;
      total +=
          (2 * ux * uy + 1e-4) * (2 * vxy + 9e-4) / ((ux * ux + uy * uy + 1e-4) * (vx + vy + 9e-4));
    }
  return total / (width * height);
}

// The characters a cell may take: its own candidates and what its eight neighbours hold.
std::vector<int> poolOf(const Case& c, const std::vector<int>& chosen, int cell) {
  std::vector<int> pool;
  for (int k = 0; k < c.cells.keep && c.cells.positions[u(cell * c.cells.keep + k)] >= 0; ++k)
    pool.push_back(c.cells.positions[u(cell * c.cells.keep + k)]);
  const int line = cell / c.picture.chars, character = cell % c.picture.chars;
  for (int i = std::max(0, line - 1); i <= std::min(c.picture.lines - 1, line + 1); ++i)
    for (int j = std::max(0, character - 1); j <= std::min(c.picture.chars - 1, character + 1); ++j)
      if (chosen[u(i * c.picture.chars + j)] >= 0)
        pool.push_back(chosen[u(i * c.picture.chars + j)]);
  return pool;
}

// A few cells left empty, as the ground shows them.
Case withEmptyCells(Case c) {
  for (int cell : {0, 9, 10, 23}) c.first[u(cell)] = -1;
  return c;
}

// Each change raises the mean SSIM of the windows it reaches, and no other: the whole text ends
// more like its picture, on either ground, and no single change of any cell to one of its
// candidates or of its neighbours' characters would raise it. Empty cells stay empty, show the
// bare ground and offer nothing to their neighbours.
TEST(ChooseForReader, EndsMoreLikeThePictureWhereNoSingleChangeWouldBeMoreSo) {
  for (const bool lightInk : {false, true}) {
    const Case c = withEmptyCells(randomCase(lightInk ? 2u : 1u, 6, 7));
    const std::vector<int> chosen =
        chooseForReader(c.picture, c.layouts, c.cells, c.first,
                        {.blur = 0.25, .lightInk = lightInk}, c.cells.keep, 20, 1);
    const double best = wholeScore(c, chosen, lightInk);
    EXPECT_GT(best, wholeScore(c, c.first, lightInk) + 0.01) << lightInk;
    for (int cell = 0; cell < c.picture.lines * c.picture.chars; ++cell) {
      if (c.first[u(cell)] < 0) {
        EXPECT_EQ(chosen[u(cell)], -1) << cell;
        continue;
      }
      for (int p : poolOf(c, chosen, cell)) {
        std::vector<int> changed = chosen;
        changed[u(cell)] = p;
        EXPECT_LE(wholeScore(c, changed, lightInk), best + 1e-5)
            << lightInk << " cell " << cell << " character " << p;
      }
    }
  }
}

// A cell whose own candidates are all wrong takes the character its neighbours hold, where the
// picture runs on across them.
TEST(ChooseForReader, ACellTakesItsNeighboursCharacterWhereNoneOfItsOwnFits) {
  std::mt19937 random(4);
  Case c{{1, 3, Side, {}}, randomGlyphs(2, random), {}, {}};
  // Each cell of the picture is the second glyph's ink, as paper shows it.
  const float* fitting = c.layouts.of(Side, 1);
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < 3 * Side; ++x)
      c.picture.lightness.push_back(1.f - fitting[u(y * Side + x % Side)]);
  c.cells.keep = 1;
  c.cells.positions = {1, 0, 1};
  c.first = {1, 0, 1};
  EXPECT_EQ(chooseForReader(c.picture, c.layouts, c.cells, c.first, {.blur = 0.25}, 1, 2, 1),
            (std::vector<int>{1, 1, 1}));
}

// Large enough that cells far apart are chosen on several threads at once: on eight they are
// chosen as on one, every time, reading all the windows a change reaches or only those near the
// cell, where cells nearer together are chosen at once; either way the text ends more like the
// picture.
TEST(ChooseForReader, ALargeGridGetsTheSameChoicesOnEightThreadsAsOnOne) {
  const Case c = withEmptyCells(randomCase(3, 60, 80));
  for (const int near : {-1, 2}) {
    const ReaderSight sight{.blur = 0.25, .lightInk = false, .near = near};
    const std::vector<int> alone =
        chooseForReader(c.picture, c.layouts, c.cells, c.first, sight, c.cells.keep, 3, 1);
    EXPECT_GT(wholeScore(c, alone, false), wholeScore(c, c.first, false) + 0.01) << near;
    for (int run = 0; run < 3; ++run)
      EXPECT_EQ(chooseForReader(c.picture, c.layouts, c.cells, c.first, sight, c.cells.keep, 3, 8),
                alone)
          << near;
  }
}

}  // namespace
}  // namespace zenbrio
