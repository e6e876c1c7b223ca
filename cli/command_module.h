#pragma once

#include <string>

namespace zenbrio::cli {

// Opens a module of the command, `name`, from beside the executable in the build or from the
// library folder once installed; `path` is where it was looked for last. Null when it cannot
// be opened (dlerror() says why).
void* openCommandModule(const char* name, std::string& path);

}  // namespace zenbrio::cli
