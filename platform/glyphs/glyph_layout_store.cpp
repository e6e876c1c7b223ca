/*
 * Keeps measured layouts on disk beside their database and takes them back while their sources are
 * unchanged. The database is recognised by size and content hash, the font file by size and
 * modification time. Both overloads of keptGlyphLayouts end in keptFrom, which either takes the
 * kept layouts or measures and writes new ones. They differ in when the kept file is read: after
 * the database file was found to match, or ahead of that through a future.
 */
#include "platform/glyphs/glyph_layout_store.h"

#include <sys/stat.h>

#include <utility>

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
  // The stamp is a hash of the contents here, not a time as in fileIdentity, so a database file
  // rewritten with the same bytes still matches its kept layouts.
  return FileIdentity{.size = bytes.size(), .stamp = contentHash(bytes)};
}

// The kept layouts beside a database file, when they are sound and their font file is still
// as it was.
std::optional<LayoutFile> soundLayouts(const std::string& dataBasePath) {
  std::string bytes;
  if (!readWholeFile(keptLayoutsPath(dataBasePath), bytes, MaxLayoutFileBytes)) return std::nullopt;
  // On the calling thread alone: the hash, which is most of the check, is one chain of steps.
  std::optional<LayoutFile> file = readGlyphLayoutFile(std::move(bytes));
  // A font file that is gone has no identity, which differs from the recorded one, so its layouts
  // are turned down like those of a changed font.
  if (!file || fileIdentity(file->origin.fontPath) != file->origin.font) return std::nullopt;
  return file;
}

void keep(const std::string& path, const MeasuredLayouts& measured,
          const FileIdentity& dataBaseFile) {
  // Layouts whose font file is unknown or gone are not written, since a later run could not check
  // them against it.
  const std::optional<FileIdentity> font = fileIdentity(measured.fontPath);
  if (!font) return;
  writeWholeFile(path, glyphLayoutBytes(measured.layouts, {.dataBase = dataBaseFile,
                                                           .fontPath = measured.fontPath,
                                                           .font = *font}));
}

}  // namespace

// Puts a dot before the name and a suffix after it, in the same directory: "/a/b.db" becomes
// "/a/.b.db.layouts", and "b.db", without a slash, ".b.db.layouts".
std::string keptLayoutsPath(const std::string& dataBasePath) {
  const std::size_t slash = dataBasePath.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  return dataBasePath.substr(0, name) + "." + dataBasePath.substr(name) + ".layouts";
}

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  struct stat status {};
  // Directories and other things that are not regular files count as no file.
  if (path.empty() || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return std::nullopt;
  // Seconds and nanoseconds go into one number, 2 s and 5 ns giving 2000000005, so two writes
  // within the same second can still be told apart where the file system records that finely.
  const uint64_t nanoseconds = static_cast<uint64_t>(status.st_mtim.tv_sec) * 1000000000u +
                               static_cast<uint64_t>(status.st_mtim.tv_nsec);
  return FileIdentity{.size = static_cast<uint64_t>(status.st_size), .stamp = nanoseconds};
}

namespace {

// `dataBaseFile`: the identity of the file that holds `dataBase`, when it does.
std::optional<GlyphLayouts> keptFrom(
    const CharDataBase& dataBase, const std::string& path,
    const std::optional<FileIdentity>& dataBaseFile, const std::optional<LayoutFile>& file,
    const std::function<std::optional<MeasuredLayouts>()>& measure) {
  // The kept layouts are used only when they were recorded under this database's identity and
  // layoutsOfFile accepts them for its character list; `measure` is called in all other cases.
  const std::string axesPath = keptShapeAxesPath(path);
  if (dataBaseFile && file && file->origin.dataBase == *dataBaseFile)
    if (std::optional<KeptLayouts> kept = layoutsOfFile(*file, dataBase.CharList)) {
      // The axes are tied to the hash of the layouts they belong to. Here it comes with the kept
      // layouts, while newly measured ones have theirs computed below.
      keepShapeAxesIn(kept->layouts, axesPath, kept->hash);
      return std::move(kept->layouts);
    }
  std::optional<MeasuredLayouts> measured = measure();
  if (!measured) return std::nullopt;
  // Without an identity, as when the file on disk holds another database, neither layouts nor axes
  // are written beside it, and the measured layouts serve this call alone.
  if (dataBaseFile) {
    keep(keptLayoutsPath(path), *measured, *dataBaseFile);
    keepShapeAxesIn(measured->layouts, axesPath, glyphLayoutsHash(measured->layouts));
  }
  return std::move(measured->layouts);
}

}  // namespace

std::optional<GlyphLayouts> keptGlyphLayouts(
    const CharDataBase& dataBase, const std::string& dataBasePath,
    const std::function<std::optional<MeasuredLayouts>()>& measure) {
  // The kept layouts are read only once the database file is known to hold `dataBase`; otherwise
  // they could not be used.
  const std::optional<FileIdentity> dataBaseFile = dataBaseIdentity(dataBase, dataBasePath);
  return keptFrom(dataBase, dataBasePath, dataBaseFile,
                  dataBaseFile ? soundLayouts(dataBasePath) : std::nullopt, measure);
}

// `path_` is declared before `reading_`, so it is set when std::async copies it for the reading.
// The future's destructor waits for a thread that was started, so dropping this object early can
// block until the reading ends.
KeptLayoutsAhead::KeptLayoutsAhead(std::string dataBasePath)
    : path_(std::move(dataBasePath)),
      // Read on the spot where no thread can be started.
      reading_(std::async(std::launch::async | std::launch::deferred, soundLayouts, path_)) {}

std::optional<GlyphLayouts> keptGlyphLayouts(
    const CharDataBase& dataBase, KeptLayoutsAhead& ahead,
    const std::optional<FileIdentity>& readFrom,
    const std::function<std::optional<MeasuredLayouts>()>& measure) {
  // This waits for the reading to end. A future gives its result once, so each KeptLayoutsAhead
  // serves a single call.
  const std::optional<LayoutFile> file = ahead.take();
  const std::string& path = ahead.dataBasePath();
  // A given `readFrom` saves reading and parsing the database file a second time.
  return keptFrom(dataBase, path, readFrom ? readFrom : dataBaseIdentity(dataBase, path), file,
                  measure);
}

}  // namespace zenbrio
