#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/charset/char_groups.h"
#include "core/charset/table_code_page_932.h"
#include "core/database/char_data_base.h"
#include "core/database/glyph_bitmaps.h"
#include "core/shape/glyph_layouts.h"

namespace zenbrio::web {

// Code page 932 as the C library gave it to the build.
const TableCodePage932& webCodePage();

// The database the page converts with, and the glyphs it builds the others and its layouts
// from once they have been fetched.
class DataBaseChoice {
 public:
  // The database of a file's bytes; false, keeping the one before, when they are no database.
  bool load(std::string_view bytes);
  // The glyph bitmaps of every group; false when they are not whole.
  bool takeGlyphs(std::string bytes);
  bool hasGlyphs() const { return glyphs_.has_value(); }
  // The database of a selection, built from the glyphs; false without them.
  bool choose(const GroupChecks& checks);

  const CharDataBase& dataBase() const { return dataBase_; }
  // The layouts of ink of the database's characters, measured once per database; nothing
  // without the glyphs.
  const GlyphLayouts* layouts();

 private:
  CharDataBase dataBase_;
  std::string glyphBytes_;
  std::optional<GlyphBitmaps> glyphs_;
  std::optional<GlyphLayouts> layouts_;
};

}  // namespace zenbrio::web
