/*
 * Turns packed one-bit glyphs into pixels, and those into a sorted database or a set of layouts.
 * The constructor notes each character's place in the list, and glyphOf unpacks the bitmap at that
 * place into one shared buffer. Both builders count or add each glyph before asking for the next,
 * which overwrites it.
 */
#include "core/database/glyph_bitmaps.h"

namespace zenbrio {

namespace {

constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Black = 0xFF000000;

}  // namespace

GlyphBitmaps::GlyphBitmaps(std::string_view bytes, const std::vector<std::string>& every)
    : bytes_(bytes),
      pixels_(std::size_t{GlyphSide} * GlyphSide, White),
      complete_(bytes.size() == every.size() * GlyphBitmapBytes) {
  for (std::size_t i = 0; i < every.size(); ++i) places_.emplace(every[i], i);
}

std::optional<PixelView> GlyphBitmaps::glyphOf(const std::string& character) {
  const auto place = places_.find(character);
  // A byte count that does not match the list yields no glyph at all; when it matches, each place
  // times GlyphBitmapBytes lies inside the bytes.
  if (!complete_ || place == places_.end()) return std::nullopt;
  const std::string_view bitmap = bytes_.substr(place->second * GlyphBitmapBytes, GlyphBitmapBytes);
  for (int y = 0; y < GlyphSide; ++y)
    for (int x = 0; x < GlyphSide; ++x) {
      const auto byte =
          static_cast<unsigned char>(bitmap[static_cast<std::size_t>(y) * GlyphBitmapRowBytes +
                                            static_cast<std::size_t>(x / 8)]);
      // Pixel x = 10 is in byte 1 of its row, under the mask 0x80 >> 2 = 0x20.
      pixels_[static_cast<std::size_t>(y) * GlyphSide + static_cast<std::size_t>(x)] =
          (byte & (0x80 >> (x % 8))) != 0 ? Black : White;
    }
  return PixelView{
      .width = GlyphSide, .height = GlyphSide, .stride = GlyphSide, .pixels = pixels_.data()};
}

std::optional<CharDataBase> dataBaseFromGlyphs(CharDataBase list, GlyphBitmaps& glyphs) {
  resetInkRange(list);
  for (int j = 0; j < list.CharCount; ++j) {
    const std::optional<PixelView> glyph =
        glyphs.glyphOf(list.CharList[static_cast<std::size_t>(j)]);
    if (!glyph) return std::nullopt;
    recordInk(list, j, countInk(*glyph));
  }
  // Sorting waits until every count is recorded, because j indexes the list in its original order.
  return sortByInk(std::move(list));
}

std::optional<GlyphLayouts> layoutsFromGlyphs(const CharDataBase& dataBase, GlyphBitmaps& glyphs) {
  GlyphLayouts layouts;
  for (int j = 0; j < dataBase.CharCount; ++j) {
    const std::string& character = dataBase.CharList[static_cast<std::size_t>(j)];
    const std::optional<PixelView> glyph = glyphs.glyphOf(character);
    if (!glyph) return std::nullopt;
    layouts.add(character, *glyph);
  }
  return layouts;
}

}  // namespace zenbrio
