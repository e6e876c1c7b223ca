/*
 * Loads the Qt module at the first request and hands out its table of functions, or null after
 * telling the reason.
 */
#include "cli/qt_services.h"

#include <dlfcn.h>

#include <mutex>

#include "cli/command_module.h"
#include "cli/messages.h"

namespace zenbrio::cli {

namespace {

constexpr const char* ModuleName = "zenbrio-convert-qt.so";

const QtServices* load() {
  std::string path;
  void* module = openCommandModule(ModuleName, path);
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
  // A failed load counts as done: later calls return null without trying or telling again.
  std::call_once(once, [] { services = load(); });
  return services;
}

}  // namespace zenbrio::cli
