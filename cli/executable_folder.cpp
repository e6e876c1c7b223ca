/*
 * Reads the /proc/self/exe link of Linux and cuts off the last slash and name: /usr/bin/tool gives
 * /usr/bin.
 */
#include "cli/executable_folder.h"

#include <unistd.h>

#include <array>

namespace zenbrio::cli {

std::string executableFolder() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return ".";
  // readlink writes no terminating zero, so the returned length bounds the text.
  const std::string executable(path.data(), static_cast<std::size_t>(length));
  return executable.substr(0, executable.rfind('/'));
}

}  // namespace zenbrio::cli
