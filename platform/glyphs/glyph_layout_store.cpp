#include "platform/glyphs/glyph_layout_store.h"

#include <sys/stat.h>

#include <utility>

#include "core/conversion/parallel_shares.h"
#include "core/database/database_file.h"
#include "platform/files/database_files.h"
#include "platform/files/whole_file.h"
#include "platform/glyphs/shape_axes_file.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio {

namespace {

bool sameDataBase(const CharDataBase& a, const CharDataBase& b) {
  return a.CharCount == b.CharCount && a.DotsMax == b.DotsMax && a.DotsMin == b.DotsMin &&
         a.CharList == b.CharList && a.CharDots == b.CharDots;
}

// The database file's identity, only while it still holds the database in hand: layouts kept
// under it are then that database's.
std::optional<FileIdentity> dataBaseIdentity(const CharDataBase& dataBase,
                                             const std::string& path) {
  std::string bytes;
  if (path.empty() || !readWholeFile(path, bytes, MaxDataBaseFileBytes)) return std::nullopt;
  const std::optional<CharDataBase> inFile = parseCharDataBase(bytes, codePage932());
  if (!inFile || !sameDataBase(*inFile, dataBase)) return std::nullopt;
  return FileIdentity{.size = bytes.size(), .stamp = contentHash(bytes)};
}

std::optional<KeptLayouts> readKept(const std::string& path, const CharDataBase& dataBase,
                                    const FileIdentity& dataBaseFile) {
  std::string bytes;
  if (!readWholeFile(path, bytes, MaxLayoutFileBytes)) return std::nullopt;
  std::optional<KeptLayouts> kept =
      parseGlyphLayouts(std::move(bytes), dataBase.CharList, ConversionThreads);
  if (!kept || kept->origin.dataBase != dataBaseFile ||
      fileIdentity(kept->origin.fontPath) != kept->origin.font)
    return std::nullopt;
  return kept;
}

void keep(const std::string& path, const MeasuredLayouts& measured,
          const FileIdentity& dataBaseFile) {
  const std::optional<FileIdentity> font = fileIdentity(measured.fontPath);
  if (!font) return;
  writeWholeFile(path, glyphLayoutBytes(measured.layouts, {.dataBase = dataBaseFile,
                                                           .fontPath = measured.fontPath,
                                                           .font = *font}));
}

}  // namespace

std::string keptLayoutsPath(const std::string& dataBasePath) {
  const std::size_t slash = dataBasePath.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  return dataBasePath.substr(0, name) + "." + dataBasePath.substr(name) + ".layouts";
}

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  struct stat status {};
  if (path.empty() || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return std::nullopt;
  const uint64_t nanoseconds = static_cast<uint64_t>(status.st_mtim.tv_sec) * 1000000000u +
                               static_cast<uint64_t>(status.st_mtim.tv_nsec);
  return FileIdentity{.size = static_cast<uint64_t>(status.st_size), .stamp = nanoseconds};
}

std::optional<GlyphLayouts> keptGlyphLayouts(
    const CharDataBase& dataBase, const std::string& dataBasePath,
    const std::function<std::optional<MeasuredLayouts>()>& measure) {
  const std::optional<FileIdentity> dataBaseFile = dataBaseIdentity(dataBase, dataBasePath);
  const std::string path = keptLayoutsPath(dataBasePath);
  const std::string axesPath = keptShapeAxesPath(dataBasePath);
  if (dataBaseFile)
    if (std::optional<KeptLayouts> kept = readKept(path, dataBase, *dataBaseFile)) {
      keepShapeAxesIn(kept->layouts, axesPath, kept->hash);
      return std::move(kept->layouts);
    }
  std::optional<MeasuredLayouts> measured = measure();
  if (!measured) return std::nullopt;
  if (dataBaseFile) {
    keep(path, *measured, *dataBaseFile);
    keepShapeAxesIn(measured->layouts, axesPath, glyphLayoutsHash(measured->layouts));
  }
  return std::move(measured->layouts);
}

}  // namespace zenbrio
