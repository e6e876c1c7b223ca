#pragma once

#include <string>
#include <vector>

namespace zenbrio {

// The names of the ordinary files of a folder, sorted by code point; sub-folders and hidden
// files (names beginning with ".") are left out. Empty when the folder cannot be read.
std::vector<std::string> listDataBaseFiles(const std::string& folder);

}  // namespace zenbrio
