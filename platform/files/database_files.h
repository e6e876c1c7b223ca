#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/charset/code_page_932.h"
#include "core/database/char_data_base.h"

namespace zenbrio {

// The names of the ordinary files of a folder, sorted by code point; sub-folders and hidden
// files (names beginning with ".") are left out. Empty when the folder cannot be read.
std::vector<std::string> listDataBaseFiles(const std::string& folder);

// No database file is a tenth of this size; anything larger is refused unread.
constexpr uint64_t MaxDataBaseFileBytes = 1 << 20;

// The database of the file at `path`, as parseCharDataBase reads it; nothing as well when the
// path names no ordinary file or one larger than MaxDataBaseFileBytes.
std::optional<CharDataBase> readCharDataBaseFile(const std::string& path,
                                                 const CodePage932& codePage);

}  // namespace zenbrio
