/*
 * Holds the current character database, the glyphs others are built from, and the layouts derived
 * from both. Replacing the database drops the layouts, and the next request for them measures
 * anew.
 */
#include "web/module/web_state.h"

#include <utility>

#include "core/database/database_file.h"

namespace zenbrio::web {

namespace {

std::vector<uint16_t> builtTable() {
  return {
#include "code_page_932_table.inc"
  };
}

}  // namespace

const TableCodePage932& webCodePage() {
  static const TableCodePage932 codePage(builtTable());
  return codePage;
}

bool DataBaseChoice::load(std::string_view bytes) {
  std::optional<CharDataBase> dataBase = parseCharDataBase(bytes, webCodePage());
  // Returning before any assignment keeps the former database and its layouts.
  if (!dataBase) return false;
  dataBase_ = std::move(*dataBase);
  layouts_.reset();
  return true;
}

bool DataBaseChoice::takeGlyphs(std::string bytes) {
  // Every group is ticked, so a later choice of groups draws on the same glyphs.
  GroupChecks every{};
  every.fill(1);
  // The old glyphs go before their bytes are replaced; if the new ones are incomplete, choose
  // fails until a later call succeeds.
  glyphs_.reset();
  glyphBytes_ = std::move(bytes);
  GlyphBitmaps glyphs(glyphBytes_, formCharList(every, webCodePage()).CharList);
  if (!glyphs.complete()) return false;
  glyphs_.emplace(std::move(glyphs));
  return true;
}

bool DataBaseChoice::choose(const GroupChecks& checks) {
  if (!glyphs_) return false;
  std::optional<CharDataBase> dataBase =
      dataBaseFromGlyphs(formCharList(checks, webCodePage()), *glyphs_);
  if (!dataBase) return false;
  dataBase_ = std::move(*dataBase);
  layouts_.reset();
  return true;
}

const GlyphLayouts* DataBaseChoice::layouts() {
  if (!layouts_ && glyphs_) layouts_ = layoutsFromGlyphs(dataBase_, *glyphs_);
  return layouts_ ? &*layouts_ : nullptr;
}

}  // namespace zenbrio::web
