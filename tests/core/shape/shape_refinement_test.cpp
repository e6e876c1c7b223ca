#include "core/shape/shape_refinement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/database/database_builder.h"
#include "core/picture/pixel_view.h"
#include "core/shape/ink_order.h"

namespace zenbrio {
namespace {

constexpr int Side = 3;

std::size_t u(int index) {
  return static_cast<std::size_t>(index);
}

// Glyphs of random blotches on the 55 x 55 canvas, and their ink counts.
struct Glyphs {
  GlyphLayouts layouts;
  std::vector<int16_t> inks;
};

Glyphs randomGlyphs(int count, std::mt19937& random) {
  Glyphs glyphs;
  std::uniform_real_distribution<double> share(0.05, 0.7);
  for (int g = 0; g < count; ++g) {
    std::vector<uint32_t> pixels(u(GlyphSide * GlyphSide), 0xffffffffu);
    int16_t ink = 0;
    // Each ninth of the canvas gets its own density, so the glyphs differ in shape.
    std::vector<double> density(9);
    for (double& d : density) d = share(random);
    for (int y = 0; y < GlyphSide; ++y)
      for (int x = 0; x < GlyphSide; ++x)
        if (std::bernoulli_distribution(density[u(y * 3 / GlyphSide * 3 + x * 3 / GlyphSide)])(
                random)) {
          pixels[u(y * GlyphSide + x)] = 0xff000000u;
          ++ink;
        }
    glyphs.layouts.add(std::to_string(g), {GlyphSide, GlyphSide, GlyphSide, pixels.data()});
    glyphs.inks.push_back(ink);
  }
  return glyphs;
}

// The cost that the choice with neighbours lowers, worked out directly: the text's blocks less
// the targets, blurred over a plane wide enough that nothing reaches its edges; each block's
// square by its weight, each square difference of neighbouring blocks by the pair weight; and
// each cell's tone.
double wholeCost(const BlockGrid& grid, const GaussianBlur& blur, const Glyphs& glyphs,
                 const CellCandidates& cells, const ToneTerm& tone,
                 const std::vector<int>& chosen) {
  const int margin = 3 * blur.radius() + 2;
  const int width = grid.chars * Side + 2 * margin, height = grid.lines * Side + 2 * margin;
  std::vector<float> plane(u(width) * u(height), 0.f);
  for (int c = 0; c < grid.cells(); ++c) {
    const float* layout = glyphs.layouts.of(Side, chosen[u(c)]);
    for (int b = 0; b < grid.blocks(); ++b) {
      const int y = c / grid.chars * Side + b / Side + margin,
                x = c % grid.chars * Side + b % Side + margin;
      plane[u(y) * u(width) + u(x)] = layout[b] - cells.targets[u(c * grid.blocks() + b)];
    }
  }
  blur.apply(plane.data(), width, height);
  const auto at = [&](int y, int x) { return double(plane[u(y) * u(width) + u(x)]); };
  double cost = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int by = ((y - margin) % Side + Side) % Side, bx = ((x - margin) % Side + Side) % Side;
      cost += grid.weights[u(by * Side + bx)] * at(y, x) * at(y, x);
      if (x + 1 < width) cost += grid.pair * (at(y, x) - at(y, x + 1)) * (at(y, x) - at(y, x + 1));
      if (y + 1 < height) cost += grid.pair * (at(y, x) - at(y + 1, x)) * (at(y, x) - at(y + 1, x));
    }
  for (int c = 0; c < grid.cells(); ++c) {
    const double gap = tone.inks[u(chosen[u(c)])] - cells.levels[u(c)];
    cost += tone.weight * gap * gap;
  }
  return cost;
}

struct Case {
  BlockGrid grid;
  Glyphs glyphs;
  CellCandidates cells;
};

Case randomCase(unsigned seed, int lines = 3, int chars = 4) {
  std::mt19937 random(seed);
  Case c{{lines, chars, Side, std::vector<double>(u(Side * Side), 1.0 / (Side * Side)),
          14.0 / (Side * Side)},
         randomGlyphs(12, random),
         {}};
  std::uniform_real_distribution<float> share(0.f, 0.7f);
  std::uniform_int_distribution<int> glyph(0, 11);
  c.cells.keep = 3;
  for (int cell = 0; cell < c.grid.cells(); ++cell) {
    for (int b = 0; b < c.grid.blocks(); ++b) c.cells.targets.push_back(share(random));
    c.cells.levels.push_back(share(random) * CanvasArea);
    for (int k = 0; k < c.cells.keep; ++k) c.cells.positions.push_back(glyph(random));
  }
  c.cells.positions[5] = -1;  // a cell with fewer candidates than it keeps
  return c;
}

// Each choice among a cell's candidates is the one of least whole cost with the others fixed,
// so once no cell changes, no single change can lower the cost.
TEST(ChooseWithNeighbours, EndsWhereNoSingleCellCanLowerTheWholeCost) {
  const GaussianBlur blur(0.25 * Side * 2, 1);
  for (const unsigned seed : {1u, 2u, 3u}) {
    const Case c = randomCase(seed);
    const ToneTerm tone{c.glyphs.inks, 3.0 / (CanvasArea * CanvasArea)};
    std::vector<int> chosen =
        chooseWithNeighbours(c.grid, blur, c.glyphs.layouts, c.cells, tone, 30, 1);
    const double best = wholeCost(c.grid, blur, c.glyphs, c.cells, tone, chosen);
    std::vector<int> first;
    first.reserve(u(c.grid.cells()));
    for (int cell = 0; cell < c.grid.cells(); ++cell)
      first.push_back(c.cells.positions[u(cell * c.cells.keep)]);
    EXPECT_LT(best, wholeCost(c.grid, blur, c.glyphs, c.cells, tone, first)) << seed;
    for (int cell = 0; cell < c.grid.cells(); ++cell)
      for (int k = 0; k < c.cells.keep; ++k) {
        const int other = c.cells.positions[u(cell * c.cells.keep + k)];
        if (other < 0 || other == chosen[u(cell)]) continue;
        std::vector<int> changed = chosen;
        changed[u(cell)] = other;
        EXPECT_GE(wholeCost(c.grid, blur, c.glyphs, c.cells, tone, changed), best * (1 - 1e-5))
            << seed << " cell " << cell << " candidate " << other;
      }
  }
}

TEST(ChooseWithNeighbours, NoSweepKeepsEachCellsFirstCandidate) {
  const Case c = randomCase(4);
  const GaussianBlur blur(0.75, 1);
  const std::vector<int> chosen =
      chooseWithNeighbours(c.grid, blur, c.glyphs.layouts, c.cells, {c.glyphs.inks, 1e-7}, 0, 1);
  ASSERT_EQ(chosen.size(), u(c.grid.cells()));
  for (int cell = 0; cell < c.grid.cells(); ++cell)
    EXPECT_EQ(chosen[u(cell)], c.cells.positions[u(cell * c.cells.keep)]);
}

// Large enough that the cells far apart are chosen on several threads at once: on eight they
// are chosen as on one, every time.
TEST(ChooseWithNeighbours, ALargeGridGetsTheSameChoicesOnEightThreadsAsOnOne) {
  const Case c = randomCase(5, 40, 60);
  const GaussianBlur blur(0.75, 1);
  const ToneTerm tone{c.glyphs.inks, 1.0 / (CanvasArea * CanvasArea)};
  const std::vector<int> alone =
      chooseWithNeighbours(c.grid, blur, c.glyphs.layouts, c.cells, tone, 3, 1);
  std::vector<int> first;
  first.reserve(u(c.grid.cells()));
  for (int cell = 0; cell < c.grid.cells(); ++cell)
    first.push_back(c.cells.positions[u(cell * c.cells.keep)]);
  EXPECT_NE(alone, first);
  for (int run = 0; run < 3; ++run)
    EXPECT_EQ(chooseWithNeighbours(c.grid, blur, c.glyphs.layouts, c.cells, tone, 3, 8), alone);
}

}  // namespace
}  // namespace zenbrio
