/*
 * Turns a database choice into a loaded database. dataBasePath settles the path, then
 * obtainDataBase either reads that file through readDataBase or, when the selection's own file is
 * missing, measures a new database and saves it through buildAndSave. A file given by name is only
 * read, so a wrong name is refused and not filled with a new database. readFrom is set on a
 * successful read and stays as the caller left it after a build or a refusal.
 */
#include "cli/database_source.h"

#include <cstdio>
#include <filesystem>

#include "cli/language.h"
#include "cli/messages.h"
#include "cli/qt_services.h"
#include "core/charset/database_key.h"
#include "core/charset/own_chars.h"
#include "core/database/database_file.h"
#include "core/database/database_soundness.h"
#include "core/shape/glyph_layout_bytes.h"
#include "core/working_folders.h"
#include "platform/files/database_files.h"
#include "platform/files/temporary_files.h"
#include "platform/files/whole_file.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio::cli {

namespace {

// The error_code form reports a failed look-up as false and does not throw, so an unreachable path
// counts as missing, as does a folder.
bool isOrdinaryFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Whether a database is the whole one of the groups or the characters asked for.
bool isDataBaseAsked(const CharDataBase& dataBase, const DataBaseChoice& choice) {
  // One's own characters win over the group checks when both are present, as they do in
  // dataBasePath and buildAndSave; the three must agree, or a file would be checked against the
  // wrong selection.
  if (choice.ownList) return isDataBaseOf(dataBase, choice.ownList->CharList);
  return isDataBaseOf(dataBase, choice.checks, codePage932());
}

// A file given by name may hold any characters, but always in ink order. The selection's own
// file (of its groups or its characters) must hold exactly those characters; as it is built
// again when missing, the refusal says so.
std::optional<CharDataBase> readDataBase(const DataBaseChoice& choice, const std::string& path,
                                         std::optional<FileIdentity>& readFrom) {
  std::string bytes;
  std::optional<CharDataBase> dataBase;
  if (readWholeFile(path, bytes, MaxDataBaseFileBytes))
    dataBase = parseCharDataBase(bytes, codePage932());
  const bool own = choice.file.empty();
  if (dataBase && (own ? isDataBaseAsked(*dataBase, choice) : inkInOrder(*dataBase))) {
    // Taken from the bytes just parsed and not from the file again, so the identity fits the
    // database in memory even if the file is replaced meanwhile.
    readFrom = FileIdentity{.size = bytes.size(), .stamp = contentHash(bytes)};
    return dataBase;
  }
  std::string text = said(Refusal::DataBaseUnreadable);
  // Only the selection's file is built again after removal, so a named file gets no such hint.
  if (own) text += "\n" + said("removing it has the next run build it again: %s", {path});
  tell(path, text);
  return std::nullopt;
}

std::optional<CharDataBase> buildAndSave(const DataBaseChoice& choice, const std::string& path) {
  const QtServices* services = qtServices();
  if (!services) return {};
  const CharDataBase dataBase = choice.ownList ? services->measureDataBase(*choice.ownList)
                                               : services->buildDataBase(choice.checks);
  // May hold nothing; the write is then skipped and the database is told as not saved.
  const std::optional<std::string> bytes = charDataBaseBytes(dataBase, codePage932());
  removeLeftTemporaries(std::filesystem::path(path).parent_path().string());
  if (bytes && writeWholeFile(path, *bytes)) {
    // tellBuilt silences the success message only; a failed save is told either way.
    if (choice.tellBuilt)
      tell(path, choice.ownList ? said("the database of the given characters is built")
                                : said("the database of the chosen character groups is built"));
  } else
    tell(path, said(Refusal::DataBaseNotSaved));
  return dataBase;
}

}  // namespace

std::optional<std::string> ownCharsFault(const OwnCharList& own) {
  switch (own.fault) {
    case OwnCharsFault::None:
      break;
    case OwnCharsFault::NotFullWidth:
      return said("--chars: '%s' is not a full-width character of JIS X 0208", {own.character});
    case OwnCharsFault::Repeated:
      return said("--chars: '%s' is given twice; give each character once", {own.character});
    case OwnCharsFault::TooFew:
      return said("--chars needs at least %s characters", {std::to_string(MinCharCount)});
    case OwnCharsFault::TooMany:
      return said("--chars takes at most %s characters", {std::to_string(CharCapacity)});
  }
  return std::nullopt;
}

std::string dataBasePath(const DataBaseChoice& choice) {
  if (!choice.file.empty()) return choice.file;
  if (choice.ownList)
    return dataBaseFolder(choice.basePath) + "/" + ownCharsFileName(*choice.ownList);
  return dataBaseFolder(choice.basePath) + "/" + dataBaseFileName(choice.checks);
}

std::optional<CharDataBase> obtainDataBase(const DataBaseChoice& choice,
                                           std::optional<FileIdentity>& readFrom) {
  const std::string path = dataBasePath(choice);
  // An existing selection file that fails its check is refused by readDataBase and not overwritten
  // here.
  if (choice.file.empty() && !isOrdinaryFile(path)) return buildAndSave(choice, path);
  return readDataBase(choice, path, readFrom);
}

}  // namespace zenbrio::cli
