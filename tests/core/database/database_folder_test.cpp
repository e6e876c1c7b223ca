/*
 * Checks which entries of a folder are listed and in what order, using a folder built in the
 * working directory.
 */
#include "core/database/database_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zenbrio {
namespace {

// The extension does not matter, but hidden files, folders and dangling links are left out.
// create_symlink throws if the link already exists, so the working directory must start without
// it.
TEST(ListDataBaseFiles, OrdinaryVisibleFilesByCodePoint) {
  namespace fs = std::filesystem;
  fs::create_directory("db");
  for (const char* name :
       {"＊＊＊＊＊＊＊.dat", "英＊＊＊＊＊＊.dat", "readme.txt", ".hidden", "＊＊ひカ＊＊二.dat",
        "英＊＊＊＊＊＊.bak", "\xef\xbd\xa1.dat", "\xf0\xa0\x80\x8b.dat"})
    std::ofstream(fs::path("db") / name) << "x";
  fs::create_directory("db/folder.dat");
  // The target does not exist, so the link leads to no ordinary file.
  fs::create_symlink("missing", "db/dangling.dat");
  const std::vector<std::string> expected = {
      "readme.txt",           "英＊＊＊＊＊＊.bak", "英＊＊＊＊＊＊.dat",  // U+82F1
      "＊＊ひカ＊＊二.dat",                                                // U+FF0A, then U+3072
      "＊＊＊＊＊＊＊.dat",   "\xef\xbd\xa1.dat",                          // U+FF61 after U+FF0A
      "\xf0\xa0\x80\x8b.dat",  // U+2000B last, although UTF-16 would put it before U+FF0A
  };
  EXPECT_EQ(listDataBaseFiles("db"), expected);
}

TEST(ListDataBaseFiles, AMissingFolderHasNoFiles) {
  EXPECT_TRUE(listDataBaseFiles("nowhere").empty());
}

}  // namespace
}  // namespace zenbrio
