#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/database/char_data_base.h"
#include "core/shape/glyph_layout_bytes.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio {

// Layouts as just measured, with the file of the font they were drawn in (empty when unknown).
struct MeasuredLayouts {
  GlyphLayouts layouts;
  std::string fontPath;
};

// The hidden file beside a database file that keeps its layouts: hidden, so that the list of
// stored databases never shows it.
std::string keptLayoutsPath(const std::string& dataBasePath);

// The size and modification time of a file, without reading it; nothing when there is none.
std::optional<FileIdentity> fileIdentity(const std::string& path);

// The layouts of `dataBase`, read from `dataBasePath`'s kept layouts when the database file still
// holds `dataBase` and neither it nor the font file changed since they were measured. Otherwise
// they are measured and kept for the next time, silently: a file that cannot be written only
// means measuring again. Nothing when `measure` gives nothing. Their shape axes are kept beside
// them too (keptShapeAxesPath).
std::optional<GlyphLayouts> keptGlyphLayouts(
    const CharDataBase& dataBase, const std::string& dataBasePath,
    const std::function<std::optional<MeasuredLayouts>()>& measure);

}  // namespace zenbrio
