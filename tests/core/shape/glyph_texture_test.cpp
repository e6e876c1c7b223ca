#include "core/shape/glyph_texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/database/database_builder.h"

namespace zenbrio {
namespace {

// A glyph canvas inked wherever `inked(x, y)` holds.
void addGlyph(GlyphLayouts& layouts, const std::function<bool(int, int)>& inked) {
  std::vector<uint32_t> pixels(static_cast<std::size_t>(GlyphSide * GlyphSide), 0xffffffffu);
  for (int y = 0; y < GlyphSide; ++y)
    for (int x = 0; x < GlyphSide; ++x)
      if (inked(x, y)) pixels[static_cast<std::size_t>(y * GlyphSide + x)] = 0xff000000u;
  layouts.add(std::to_string(layouts.count()), {GlyphSide, GlyphSide, GlyphSide, pixels.data()});
}

float textureOf(const std::function<bool(int, int)>& inked) {
  GlyphLayouts layouts;
  addGlyph(layouts, inked);
  return glyphTextures(layouts, 0.25, 0.44, 1)[0];
}

// Pairs of glyphs of about the same ink, the first seen as the more even: fine strokes against
// coarse ones, ink up to the cell's edges against a gap that repeats from cell to cell, ink
// spread out against ink in a corner.
TEST(GlyphTexture, TheEvenerOfTwoGlyphsOfOneInk) {
  const struct {
    const char* name;
    std::function<bool(int, int)> even, uneven;
  } cases[] = {
      {"fine stripes against one broad band", [](int, int y) { return y % 4 < 2; },
       [](int, int y) { return y < GlyphSide / 2; }},
      {"a frame against a square with a margin",
       [](int x, int y) { return x < 7 || y < 7 || x >= GlyphSide - 7 || y >= GlyphSide - 7; },
       [](int x, int y) { return x >= 11 && y >= 11 && x < 44 && y < 44; }},
      {"dots all over against a blot in a corner",
       [](int x, int y) { return x % 3 == 0 && y % 3 == 0; },
       [](int x, int y) { return x < 18 && y < 18; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(textureOf(c.even), textureOf(c.uneven));
  }
}

// A canvas of one tone, blank or full, is perfectly even; and every character gets its own
// value, in database order, on any number of threads.
TEST(GlyphTexture, OneToneIsEvenAndEachCharacterHasItsOwn) {
  EXPECT_FLOAT_EQ(textureOf([](int, int) { return false; }), 0.f);
  EXPECT_NEAR(textureOf([](int, int) { return true; }), 0.f, 1e-6);
  GlyphLayouts layouts;
  for (int band = 1; band <= 20; ++band)
    addGlyph(layouts, [band](int, int y) { return y < band * GlyphSide / 40; });
  const std::vector<float> one = glyphTextures(layouts, 0.25, 0.44, 1);
  ASSERT_EQ(one.size(), 20u);
  EXPECT_EQ(glyphTextures(layouts, 0.25, 0.44, 7), one);
  for (std::size_t g = 1; g < one.size(); ++g) EXPECT_GT(one[g], one[0]);
}

}  // namespace
}  // namespace zenbrio
