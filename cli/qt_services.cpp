#include "cli/qt_services.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <mutex>

#include "cli/executable_folder.h"
#include "cli/messages.h"

namespace zenbrio::cli {

namespace {

constexpr const char* ModuleName = "zenbrio-convert-qt.so";

// Beside the executable in the build, under the library folder once installed.
void* openModule(std::string& path) {
  const std::string folder = executableFolder();
  for (const std::string& place : {folder, folder + "/" + ZENBRIO_MODULE_FROM_BIN}) {
    path = place + "/" + ModuleName;
    if (access(path.c_str(), F_OK) == 0) return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

const QtServices* load() {
  std::string path;
  void* module = openModule(path);
  if (!module) return tell(path, dlerror()), nullptr;
  using Entry = const QtServices* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module, "zenbrioConvertQtServices"));
  if (!entry) return tell(path, dlerror()), nullptr;
  const QtServices* services = entry();
  services->routeMessages(tellLine);
  return services;
}

}  // namespace

const QtServices* qtServices() {
  static std::once_flag once;
  static const QtServices* services = nullptr;
  std::call_once(once, [] { services = load(); });
  return services;
}

}  // namespace zenbrio::cli
