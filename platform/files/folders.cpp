/*
 * Creates a folder, tolerating one that already exists.
 */
#include "platform/files/folders.h"

#include <filesystem>
#include <system_error>

namespace zenbrio {

bool makeFolder(const std::string& path) {
  std::error_code error;
  // The outcome is ignored here, because the check below decides.
  std::filesystem::create_directory(path, error);
  return std::filesystem::is_directory(path, error);
}

}  // namespace zenbrio
