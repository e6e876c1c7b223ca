#include "cli/command_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>

namespace zenbrio::cli {

namespace {

std::string executableFolder() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return ".";
  const std::string executable(path.data(), static_cast<std::size_t>(length));
  return executable.substr(0, executable.rfind('/'));
}

}  // namespace

void* openCommandModule(const char* name, std::string& path) {
  const std::string folder = executableFolder();
  for (const std::string& place : {folder, folder + "/" + ZENBRIO_MODULE_FROM_BIN}) {
    path = place + "/" + name;
    if (access(path.c_str(), F_OK) == 0) return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace zenbrio::cli
