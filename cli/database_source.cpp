#include "cli/database_source.h"

#include <cstdio>
#include <filesystem>

#include "cli/language.h"
#include "cli/messages.h"
#include "cli/qt_services.h"
#include "core/charset/database_key.h"
#include "core/database/database_file.h"
#include "core/database/database_soundness.h"
#include "core/working_folders.h"
#include "platform/files/database_files.h"
#include "platform/files/temporary_files.h"
#include "platform/files/whole_file.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio::cli {

namespace {

bool isOrdinaryFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// A file given by name may hold any characters, but always in ink order. The selection's own
// file must hold exactly the selection's characters; as it is built again when missing, the
// refusal says so.
std::optional<CharDataBase> readDataBase(const DataBaseChoice& choice, const std::string& path) {
  std::optional<CharDataBase> dataBase = readCharDataBaseFile(path, codePage932());
  const bool own = choice.file.empty();
  if (dataBase &&
      (own ? isDataBaseOf(*dataBase, choice.checks, codePage932()) : inkInOrder(*dataBase)))
    return dataBase;
  std::string text = said(Refusal::DataBaseUnreadable);
  if (own) text += "\n" + said("removing it has the next run build it again: %s", {path});
  tell(path, text);
  return std::nullopt;
}

std::optional<CharDataBase> buildAndSave(const DataBaseChoice& choice, const std::string& path) {
  const QtServices* services = qtServices();
  if (!services) return {};
  const CharDataBase dataBase = services->buildDataBase(choice.checks);
  const std::optional<std::string> bytes = charDataBaseBytes(dataBase, codePage932());
  removeLeftTemporaries(std::filesystem::path(path).parent_path().string());
  if (bytes && writeWholeFile(path, *bytes)) {
    if (choice.tellBuilt) tell(path, said("the database of the chosen character groups is built"));
  } else
    tell(path, said(Refusal::DataBaseNotSaved));
  return dataBase;
}

}  // namespace

std::string dataBasePath(const DataBaseChoice& choice) {
  if (!choice.file.empty()) return choice.file;
  return dataBaseFolder(choice.basePath) + "/" + dataBaseFileName(choice.checks);
}

std::optional<CharDataBase> obtainDataBase(const DataBaseChoice& choice) {
  const std::string path = dataBasePath(choice);
  if (choice.file.empty() && !isOrdinaryFile(path)) return buildAndSave(choice, path);
  return readDataBase(choice, path);
}

}  // namespace zenbrio::cli
