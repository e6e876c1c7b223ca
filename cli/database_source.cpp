#include "cli/database_source.h"

#include <cstdio>
#include <filesystem>

#include "cli/language.h"
#include "cli/messages.h"
#include "cli/qt_services.h"
#include "core/charset/database_key.h"
#include "core/database/database_file.h"
#include "core/working_folders.h"
#include "platform/files/database_files.h"
#include "platform/files/whole_file.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio::cli {

namespace {

bool isOrdinaryFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::optional<CharDataBase> readDataBase(const std::string& path) {
  std::optional<CharDataBase> dataBase = readCharDataBaseFile(path, codePage932());
  if (!dataBase) tell(path, said(Refusal::DataBaseUnreadable));
  return dataBase;
}

std::optional<CharDataBase> buildAndSave(const DataBaseChoice& choice, const std::string& path) {
  const QtServices* services = qtServices();
  if (!services) return {};
  const CharDataBase dataBase = services->buildDataBase(choice.checks);
  const std::optional<std::string> bytes = charDataBaseBytes(dataBase, codePage932());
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
  return readDataBase(path);
}

}  // namespace zenbrio::cli
