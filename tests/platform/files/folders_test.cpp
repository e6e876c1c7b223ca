/*
 * Checks that makeFolder reports whether a folder is there afterwards, not whether it created one:
 * an existing folder or a link to one counts as made, a file does not.
 */
#include "platform/files/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zenbrio {
namespace {

TEST(MakeFolder, AFolderThereAfterTheAttemptIsMade) {
  std::ofstream("file") << "x";
  std::filesystem::create_directory("there");
  std::filesystem::create_directory_symlink("there", "link");
  const struct {
    const char* path;
    bool made;
  } cases[] = {
      {"new", true},   {"there", true},        {"link", true},
      {"file", false}, {"missing/new", false}, {"file/new", false},
  };
  // Missing parents are not created, so "missing/new" fails.
  for (const auto& c : cases) {
    EXPECT_EQ(makeFolder(c.path), c.made) << c.path;
    EXPECT_EQ(std::filesystem::is_directory(c.path), c.made) << c.path;
  }
}

}  // namespace
}  // namespace zenbrio
