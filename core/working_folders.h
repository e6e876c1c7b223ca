#pragma once

#include <string>

namespace zenbrio {

// The two folders that everything the program writes lies in, under its base folder. Paths are
// joined as plain text, without normalisation.
inline std::string dataBaseFolder(const std::string& basePath) {
  return basePath + "/CharDataBase";
}
inline std::string resultsFolder(const std::string& basePath) {
  return basePath + "/Results";
}

}  // namespace zenbrio
