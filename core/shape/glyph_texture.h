#pragma once

#include <vector>

#include "core/shape/glyph_layouts.h"

namespace zenbrio {

// How uneven each character looks where it is read: the mean, over windows of `window` of a
// cell's side, of the variance of its ink shares within the window, its finest layout blurred by
// `blur` of a cell's side. A reader sees an even field of small strokes as a grey, and a few
// large ones as a pattern the picture does not have. One value per character, in database order.
std::vector<float> glyphTextures(const GlyphLayouts& layouts, double blur, double window,
                                 int threads);

}  // namespace zenbrio
