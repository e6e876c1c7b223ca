/*
 * Makes single folders or whole chains of them, taking file system errors in an error_code rather
 * than as exceptions.
 */
#include "platform/files/folders.h"

#include <filesystem>
#include <system_error>

namespace zenbrio {

bool makeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directory(path, error);
  // create_directory also returns false for a folder already there, so the path itself is asked.
  return std::filesystem::is_directory(path, error);
}

FolderMade makeWorkingFolder(const std::string& path, Parents parents) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error)))
    return FolderMade::AlreadyThere;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The root is its own parent, so without the last test "/" would recurse forever; "a/b" ends at
  // "a", whose parent is empty.
  if (parents == Parents::Made && !parent.empty() && parent != path)
    makeWorkingFolder(parent.string(), Parents::Made);
  return makeFolder(path) ? FolderMade::Made : FolderMade::Failed;
}

}  // namespace zenbrio
