#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/charset/char_groups.h"
#include "core/database/database_builder.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio {

// The glyphs of every character of every group as the glyph canvas draws them, one bit a
// pixel, in the list order of a selection of all seven groups: for each, GlyphSide rows of
// GlyphBitmapRowBytes bytes, the leftmost pixel in the top bit, a set bit for a pixel of ink.
constexpr int GlyphBitmapRowBytes = (GlyphSide + 7) / 8;
constexpr std::size_t GlyphBitmapBytes = std::size_t{GlyphSide} * GlyphBitmapRowBytes;

// Those glyphs, found by character, and drawn back as black on white pixels.
class GlyphBitmaps {
 public:
  // `bytes` holds one bitmap per character of `every`, the list of all seven groups.
  GlyphBitmaps(std::string_view bytes, const std::vector<std::string>& every);

  bool complete() const { return complete_; }
  // The glyph of a character, valid until the next call; nothing for a character of no group.
  std::optional<PixelView> glyphOf(const std::string& character);

 private:
  std::string_view bytes_;
  std::unordered_map<std::string, std::size_t> places_;
  std::vector<uint32_t> pixels_;
  bool complete_;
};

// The database of a selection from those glyphs: the same ink counts, sorted the same way, as
// drawing each glyph gives, so the same file. Nothing when a character has no glyph.
std::optional<CharDataBase> dataBaseFromGlyphs(CharDataBase list, GlyphBitmaps& glyphs);

// The layouts of ink of a database's characters from those glyphs, as drawing each gives them.
std::optional<GlyphLayouts> layoutsFromGlyphs(const CharDataBase& dataBase, GlyphBitmaps& glyphs);

}  // namespace zenbrio
