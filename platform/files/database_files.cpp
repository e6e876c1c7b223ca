/*
 * Lists the candidate files of a database folder and loads one of them. Loading reads the bytes
 * under a size limit before parsing them.
 */
#include "platform/files/database_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/database/database_file.h"
#include "platform/files/whole_file.h"

namespace zenbrio {

std::vector<std::string> listDataBaseFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // The error-code forms do not throw on a failing folder; an error while stepping ends the loop
  // and keeps the names found so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Separate from the loop's error, so an entry whose type cannot be read is skipped without
    // ending the listing.
    std::error_code typeError;
    if (name.empty() || name.front() == '.' || !it->is_regular_file(typeError)) continue;
    names.push_back(name);
  }
  // Byte order of UTF-8 names is their code point order.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<CharDataBase> readCharDataBaseFile(const std::string& path,
                                                 const CodePage932& codePage) {
  std::string bytes;
  if (!readWholeFile(path, bytes, MaxDataBaseFileBytes)) return std::nullopt;
  return parseCharDataBase(bytes, codePage);
}

}  // namespace zenbrio
