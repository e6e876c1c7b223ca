#pragma once

#include <functional>
#include <future>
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

// The kept layouts of the database file at `dataBasePath`, read and checked on a thread of their
// own from the moment this is made, so that a run reads and checks them while it reads its
// database.
class KeptLayoutsAhead {
 public:
  explicit KeptLayoutsAhead(std::string dataBasePath);

  const std::string& dataBasePath() const { return path_; }
  // The layouts file when it is sound and its font file is as it was; once only.
  std::optional<LayoutFile> take() { return reading_.get(); }

 private:
  std::string path_;
  std::future<std::optional<LayoutFile>> reading_;
};

// The same as keptGlyphLayouts above, from layouts read ahead. `readFrom` is the identity of the
// bytes `dataBase` was parsed from when it was read from its file in this run (contentHash);
// without it, the file is read again to see whether it holds `dataBase`.
std::optional<GlyphLayouts> keptGlyphLayouts(
    const CharDataBase& dataBase, KeptLayoutsAhead& ahead,
    const std::optional<FileIdentity>& readFrom,
    const std::function<std::optional<MeasuredLayouts>()>& measure);

}  // namespace zenbrio
