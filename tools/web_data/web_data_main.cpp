// Writes what the web page needs from the program's own drawing and code page: the 1-bit glyph
// of every character of every group as the glyph canvas draws it, the default set's database
// file, and the JIS X 0208 rows of code page 932 as a table for the WebAssembly build.
#include <QGuiApplication>
#include <cstdio>
#include <string>

#include "core/charset/char_groups.h"
#include "core/database/database_file.h"
#include "platform/glyphs/font_substitution.h"
#include "platform/glyphs/glyph_bitmap_drawing.h"
#include "platform/glyphs/glyph_ink.h"
#include "platform/iconv_code_page_932.h"
#include "tools/web_data/code_page_table.h"

namespace {

bool writeFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

std::string defaultDataBaseBytes() {
  zenbrio::GlyphCanvas canvas;
  const zenbrio::CharDataBase dataBase =
      zenbrio::measureInk(zenbrio::formCharList({}, zenbrio::codePage932()), canvas, [](int) {});
  return zenbrio::charDataBaseBytes(dataBase, zenbrio::codePage932()).value_or(std::string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  zenbrio::installFontSubstitutions();
  const std::string folder = argv[1];
  const std::string dataBase = defaultDataBaseBytes();
  const bool written = !dataBase.empty() && writeFile(folder + "/default.dat", dataBase) &&
                       writeFile(folder + "/glyphs.bin", zenbrio::drawGlyphBitmaps()) &&
                       writeFile(folder + "/code_page_932_table.inc",
                                 zenbrio::web::codePageTableSource(zenbrio::codePage932()));
  if (!written) std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], folder.c_str());
  return written ? 0 : 1;
}
