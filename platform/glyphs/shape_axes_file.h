#pragma once

#include <cstdint>
#include <string>

#include "core/shape/glyph_layouts.h"

namespace zenbrio {

// The hidden file beside a database file that keeps the shape axes measured from its layouts.
std::string keptShapeAxesPath(const std::string& dataBasePath);

// Lets `layouts` (and their copies) keep their shape axes in the file at `path`, under the
// layouts' hash: read when the first conversion by shape needs axes, written whole after each
// new measurement. A file that is missing, damaged or of other layouts holds nothing, and one
// that cannot be written only means measuring again next time.
void keepShapeAxesIn(const GlyphLayouts& layouts, const std::string& path, uint64_t layoutsHash);

}  // namespace zenbrio
