#include "core/shape/reader_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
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

// The mean SSIM over the whole grid, worked out directly, with the text drawn in `side` blocks a
// cell side (the picture's own or fewer) and blurred by `blur` cells: the text's ink and the
// picture each blurred over a plane wide enough for the blur (the picture's edges repeated
// outwards), the render on its ground, and each block's window of side 3 (7 pixels of a
// 16-pixel cell).
double wholeScore(const Case& c, const std::vector<int>& chosen, bool lightInk, double blur = 0.25,
                  int side = Side) {
  const BlockPicture seen = side == Side ? c.picture : coarserPicture(c.picture, side);
  const int width = seen.chars * side, height = seen.lines * side, margin = 12;
  const int w = width + 2 * margin, h = height + 2 * margin;
  std::vector<float> ink(u(w * h), 0.f);
  for (int cell = 0; cell < seen.lines * seen.chars; ++cell) {
    if (chosen[u(cell)] < 0) continue;  // empty: the bare ground
    const float* layout = c.layouts.of(side, chosen[u(cell)]);
    for (int b = 0; b < side * side; ++b)
      ink[u((cell / seen.chars * side + b / side + margin) * w + cell % seen.chars * side +
            b % side + margin)] = layout[b];
  }
  const GaussianBlur gaussian(blur * side, 1);
  gaussian.apply(ink.data(), w, h);
  std::vector<float> picture = seen.lightness;
  gaussian.applyMean(picture.data(), width, height);
  const auto render = [&](int y, int x) {
    const double v = ink[u((y + margin) * w + x + margin)];
    return lightInk ? v : 1 - v;
  };
  const auto at = [&](int y, int x) {
    return double(picture[u(std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1))]);
  };
  double total = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const double p = render(y + dy, x + dx), q = at(y + dy, x + dx);
          sx += p, sy += q, sxx += p * p, syy += q * q, sxy += p * q;
        }
      const double ux = sx / 9, uy = sy / 9, vx = sxx / 9 - ux * ux, vy = syy / 9 - uy * uy,
                   vxy = sxy / 9 - ux * uy;
      total +=
          (2 * ux * uy + 1e-4) * (2 * vxy + 9e-4) / ((ux * ux + uy * uy + 1e-4) * (vx + vy + 9e-4));
    }
  return total / (width * height);
}

// What the reader's choice asks for under `sight`: the mean likeness under its blur, and the
// wider blur's beside it with its weight, each in the blocks its render is drawn in.
double sightScore(const Case& c, const std::vector<int>& chosen, const ReaderSight& sight) {
  const auto sideOf = [](int side) { return side > 0 ? std::min(side, Side) : Side; };
  double score = wholeScore(c, chosen, sight.lightInk, sight.blur, sideOf(sight.side));
  if (sight.wideWeight > 0)
    score += sight.wideWeight *
             wholeScore(c, chosen, sight.lightInk, sight.wideBlur, sideOf(sight.wideSide));
  return score;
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
// more like its picture, on either ground, with the text drawn in the picture's blocks or fewer,
// under the blur alone or with a wider one beside it, and no single change of any cell to one
// of its candidates or of its neighbours' characters would raise it. Empty cells stay empty,
// show the bare ground and offer nothing to their neighbours.
TEST(ChooseForReader, EndsMoreLikeThePictureWhereNoSingleChangeWouldBeMoreSo) {
  const ReaderSight sights[] = {
      {.blur = 0.25},
      {.blur = 0.25, .lightInk = true},
      {.blur = 0.25, .wideBlur = 0.5, .wideWeight = 1, .wideSide = 0},
      {.blur = 0.25,
       .side = 3,
       .wideBlur = 0.5,
       .wideWeight = 0.7,
       .wideSide = 2,
       .lightInk = true},
  };
  unsigned seed = 1;
  for (const ReaderSight& sight : sights) {
    const Case c = withEmptyCells(randomCase(seed++, 6, 7));
    const std::vector<int> chosen =
        chooseForReader(c.picture, c.layouts, c.cells, c.first, sight, c.cells.keep, 20, 1);
    const double best = sightScore(c, chosen, sight);
    EXPECT_GT(best, sightScore(c, c.first, sight) + 0.01) << seed;
    for (int cell = 0; cell < c.picture.lines * c.picture.chars; ++cell) {
      if (c.first[u(cell)] < 0) {
        EXPECT_EQ(chosen[u(cell)], -1) << cell;
        continue;
      }
      for (int p : poolOf(c, chosen, cell)) {
        std::vector<int> changed = chosen;
        changed[u(cell)] = p;
        EXPECT_LE(sightScore(c, changed, sight), best + 1e-5)
            << seed << " cell " << cell << " character " << p;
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
  for (const ReaderSight& sight :
       {ReaderSight{.blur = 0.25}, ReaderSight{.blur = 0.25, .near = 2},
        ReaderSight{.blur = 0.25, .side = 4, .wideBlur = 0.5, .wideWeight = 0.5, .wideSide = 2}}) {
    const std::vector<int> alone =
        chooseForReader(c.picture, c.layouts, c.cells, c.first, sight, c.cells.keep, 3, 1);
    EXPECT_GT(sightScore(c, alone, sight), sightScore(c, c.first, sight) + 0.01)
        << sight.near << " " << sight.wideWeight;
    for (int run = 0; run < 3; ++run)
      EXPECT_EQ(chooseForReader(c.picture, c.layouts, c.cells, c.first, sight, c.cells.keep, 3, 8),
                alone)
          << sight.near << " " << sight.wideWeight;
  }
}

// Each coarse block is the mean of the fine blocks under it, each by the share it covers: a
// cell's mean is kept, an even cell stays even, and where a coarse block lies within one half
// of a cell split light and dark, it takes that half's lightness.
TEST(CoarserPicture, KeepsEachCellsMeanAndItsHalves) {
  std::mt19937 random(9);
  std::uniform_real_distribution<float> light(0, 1);
  for (const auto& [fine, coarse] : {std::pair{5, 3}, std::pair{6, 4}, std::pair{11, 6},
                                     std::pair{11, 4}, std::pair{4, 2}, std::pair{7, 1}}) {
    BlockPicture picture{.lines = 2, .chars = 3, .side = fine, .lightness = {}};
    const int width = 3 * fine;
    for (int y = 0; y < 2 * fine; ++y)
      for (int x = 0; x < width; ++x) {
        const int cell = y / fine * 3 + x / fine;
        // Cell 0 random, cell 1 even, cell 2 dark on its left half and light on its right.
        const bool left = 2 * (x % fine) + 1 < fine;
        picture.lightness.push_back(cell == 1   ? 0.4f
                                    : cell == 2 ? (left ? 0.f : 1.f)
                                                : light(random));
      }
    // Where the fine side is odd, the middle column is split between the halves.
    if (fine % 2 == 1)
      for (int y = 0; y < 2 * fine; ++y)
        if (y / fine == 0) picture.lightness[u(y * width + 2 * fine + fine / 2)] = 0.5f;
    const BlockPicture out = coarserPicture(picture, coarse);
    ASSERT_EQ(out.side, coarse);
    ASSERT_EQ(out.lightness.size(), u(6 * coarse * coarse));
    const auto mean = [](const BlockPicture& p, int cell) {
      double sum = 0;
      for (int b = 0; b < p.side * p.side; ++b)
        sum += p.lightness[u((cell / 3 * p.side + b / p.side) * 3 * p.side + cell % 3 * p.side +
                             b % p.side)];
      return sum / (p.side * p.side);
    };
    for (int cell = 0; cell < 6; ++cell)
      EXPECT_NEAR(mean(out, cell), mean(picture, cell), 1e-5) << fine << " " << coarse;
    for (int b = 0; b < coarse * coarse; ++b) {
      EXPECT_NEAR(out.lightness[u(b / coarse * 3 * coarse + coarse + b % coarse)], 0.4f, 1e-6);
      const int x = b % coarse;
      // A coarse block wholly within the cell's left or right half.
      const double from = double(x) / coarse, to = double(x + 1) / coarse;
      const float v = out.lightness[u(b / coarse * 3 * coarse + 2 * coarse + x)];
      if (to <= 0.5 - 0.5 / fine) {
        EXPECT_NEAR(v, 0.f, 1e-6) << fine << " " << coarse << " " << b;
      }
      if (from >= 0.5 + 0.5 / fine) {
        EXPECT_NEAR(v, 1.f, 1e-6) << fine << " " << coarse << " " << b;
      }
    }
  }
}

}  // namespace
}  // namespace zenbrio
