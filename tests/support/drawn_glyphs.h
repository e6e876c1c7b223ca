#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/database/char_data_base.h"
#include "core/database/database_builder.h"
#include "core/picture/pixel_view.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio::test {

// A picture drawn pixel by pixel from a function of its place, opaque.
struct DrawnPicture {
  int width, height;
  std::vector<uint32_t> pixels;
  DrawnPicture(int w, int h, const std::function<uint32_t(int, int)>& pixel) : width(w), height(h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels.push_back(0xff000000u | pixel(x, y));
  }
  PixelView view() const { return {width, height, width, pixels.data()}; }
};

// A database of glyphs drawn on the 55 x 55 canvas, with their layouts, added in ascending ink.
struct DrawnGlyphs {
  CharDataBase dataBase;
  GlyphLayouts layouts;

  void add(const std::string& name, const std::function<bool(int, int)>& ink) {
    const DrawnPicture glyph(GlyphSide, GlyphSide,
                             [&](int x, int y) { return ink(x, y) ? 0x000000u : 0xffffffu; });
    layouts.add(name, glyph.view());
    dataBase.CharList.push_back(name);
    dataBase.CharDots.push_back(static_cast<int16_t>(countInk(glyph.view())));
  }
  // The database's count and ink range, once every glyph is in.
  void done() {
    dataBase.CharCount = static_cast<int16_t>(dataBase.CharList.size());
    dataBase.DotsMin = dataBase.CharDots.front();
    dataBase.DotsMax = dataBase.CharDots.back();
  }
};

}  // namespace zenbrio::test
