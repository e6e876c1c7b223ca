#pragma once

#include <string>

namespace zenbrio::cli {

// The folder of the running executable, "." when it cannot be told; what the command brings
// along (its Qt module, its catalogues) is found from there.
std::string executableFolder();

}  // namespace zenbrio::cli
