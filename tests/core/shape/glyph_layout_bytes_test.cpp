/*
 * Checks that glyph layouts written as bytes read back as exactly the same floats, and that bytes
 * damaged at a chosen place are refused. Both tests start from the same drawn glyphs and one fixed
 * origin. The damage offsets count from the start of the bytes or from countsStart(), so they hold
 * only while the header's fields stay as they are.
 */
#include "core/shape/glyph_layout_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/database/database_builder.h"

namespace zenbrio {
namespace {

// Three glyphs whose ink gives every side uneven shares, so that any share read back wrong shows.
GlyphLayouts someLayouts() {
  const std::function<bool(int, int)> inks[] = {
      [](int x, int y) { return (x * 7 + y * 3) % 5 == 0; },
      [](int x, int y) { return x * x + y < 900; },
      [](int x, int y) { return x > y && (x + y) % 3 != 0; },
  };
  GlyphLayouts layouts;
  const char* names[] = {"亜", "唖", "娃"};
  for (int k = 0; k < 3; ++k) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < GlyphSide; ++y)
      for (int x = 0; x < GlyphSide; ++x) pixels.push_back(inks[k](x, y) ? 0xff000000u : ~0u);
    // The view only points at the pixels, which are gone after this turn of the loop, so the
    // layouts must take in what they need here.
    layouts.add(names[k], {GlyphSide, GlyphSide, GlyphSide, pixels.data()});
  }
  return layouts;
}

const LayoutOrigin Origin{{1234, 0xABCDEF0123456789u}, "/usr/share/fonts/ipag.ttf", {6, 7}};

// Where the counts begin: after magic, version, origin, canvas, sides, count and hash.
std::size_t countsStart() {
  // The path has 25 bytes, so this comes to 8 + 4 + 32 + 4 + 25 + 12 + 8 = 93.
  return 8 + 4 + 8 * 4 + 4 + Origin.fontPath.size() + 4 * 3 + 8;
}

void setHash(std::string& bytes) {
  // The hash covers everything from the counts to the end and sits in the 8 bytes right before
  // them, so it is set after the counts are changed.
  const uint64_t hash = contentHash(std::string_view(bytes).substr(countsStart()));
  std::memcpy(bytes.data() + countsStart() - 8, &hash, 8);
}

TEST(GlyphLayoutBytes, ReadBackAreTheVeryFloatsMeasured) {
  const GlyphLayouts layouts = someLayouts();
  const std::optional<KeptLayouts> kept =
      parseGlyphLayouts(glyphLayoutBytes(layouts, Origin), layouts.characters());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->origin, Origin);
  EXPECT_EQ(kept->layouts.characters(), layouts.characters());
  for (int side = 1; side <= MaxLayoutSide; ++side)
    for (int p = 0; p < layouts.count(); ++p)
      EXPECT_EQ(
          std::memcmp(kept->layouts.of(side, p), layouts.of(side, p), sizeof(float) * side * side),
          0)
          << "side " << side << " character " << p;
}

TEST(GlyphLayoutBytes, DamagedOrForeignFilesAreRefused) {
  const GlyphLayouts layouts = someLayouts();
  const std::string good = glyphLayoutBytes(layouts, Origin);
  const std::size_t counts = countsStart();
  // The path's length lies at bytes 44 to 47, low byte first, so a 1 in byte 45 turns 25 into 281.
  const struct {
    const char* what;
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"magic", [](std::string& b) { b[0] = 'X'; }},
      {"version", [](std::string& b) { b[8] = 2; }},
      {"font path length", [](std::string& b) { b[45] = 1; }},
      {"canvas side", [&](std::string& b) { b[counts - 20] = 54; }},
      {"layout sides", [&](std::string& b) { b[counts - 16] = 12; }},
      {"ends a byte early", [](std::string& b) { b.pop_back(); }},
      {"goes on a byte", [](std::string& b) { b.push_back(0); }},
      {"a count changed", [&](std::string& b) { b[counts + 100] ^= 1; }},
      // The hash made to fit: only the block's area can tell.
      {"more ink than pixels",
       [&](std::string& b) {
         b[counts + 3] = '\x7f';
         setHash(b);
       }},
      // The last block of the finest side, one byte a count: 5 x 5 pixels.
      {"more ink than pixels in one byte",
       [&](std::string& b) {
         // One above the 25 pixels of such a block, the smallest count that is too many.
         b.back() = 26;
         setHash(b);
       }},
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    c.damage(bytes);
    EXPECT_FALSE(parseGlyphLayouts(bytes, layouts.characters())) << c.what;
  }
  // Counts of another set of characters.
  const std::vector<std::string> fewer(layouts.characters().begin(),
                                       layouts.characters().end() - 1);
  EXPECT_FALSE(parseGlyphLayouts(good, fewer));
}

}  // namespace
}  // namespace zenbrio
