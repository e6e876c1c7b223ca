/*
 * Loads a shared library from the first of two folders that holds it.
 */
#include "cli/command_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include "cli/executable_folder.h"

namespace zenbrio::cli {

void* openCommandModule(const char* name, std::string& path) {
  const std::string folder = executableFolder();
  for (const std::string& place : {folder, folder + "/" + ZENBRIO_MODULE_FROM_BIN}) {
    path = place + "/" + name;
    if (access(path.c_str(), F_OK) == 0) return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  // Reached when neither place has the file; the call still leaves dlerror() a reason.
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace zenbrio::cli
