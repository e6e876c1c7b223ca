/*
 * Checks the folder listing that offers database files and the size bound applied when one is
 * read. The tests create their files under relative names, so they need a current folder that is
 * writable and has no "db" yet.
 */
#include "platform/files/database_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/database/database_file.h"
#include "platform/files/whole_file.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio {
namespace {

// The hidden file, the folder and the link to nothing must not be listed, while the extension does
// not matter.
TEST(ListDataBaseFiles, OrdinaryVisibleFilesByCodePoint) {
  namespace fs = std::filesystem;
  fs::create_directory("db");
  for (const char* name :
       {"＊＊＊＊＊＊＊.dat", "英＊＊＊＊＊＊.dat", "readme.txt", ".hidden", "＊＊ひカ＊＊二.dat",
        "英＊＊＊＊＊＊.bak", "\xef\xbd\xa1.dat", "\xf0\xa0\x80\x8b.dat"})
    std::ofstream(fs::path("db") / name) << "x";
  fs::create_directory("db/folder.dat");
  fs::create_symlink("missing", "db/dangling.dat");
  const std::vector<std::string> expected = {
      "readme.txt",           "英＊＊＊＊＊＊.bak", "英＊＊＊＊＊＊.dat",  // U+82F1
      "＊＊ひカ＊＊二.dat",                                                // U+FF0A, then U+3072
      "＊＊＊＊＊＊＊.dat",   "\xef\xbd\xa1.dat",                          // U+FF61 after U+FF0A
      "\xf0\xa0\x80\x8b.dat",  // U+2000B last, although UTF-16 would put it before U+FF0A
  };
  // Sorting by code point is the same as comparing the UTF-8 bytes as unsigned values.
  EXPECT_EQ(listDataBaseFiles("db"), expected);
}

TEST(ListDataBaseFiles, AMissingFolderHasNoFiles) {
  EXPECT_TRUE(listDataBaseFiles("nowhere").empty());
}

TEST(ReadCharDataBaseFile, FilesOverAMebibyteAreRefusedUnread) {
  std::string padded;
  ASSERT_TRUE(readWholeFile(ZENBRIO_FIXTURES "/small_database.dat", padded));
  // The fixture padded with blank lines to just over the bound still parses as bytes.
  padded.resize(MaxDataBaseFileBytes + 1, '\n');
  // Proves that the content is valid, so the refusal below can only come from the size.
  ASSERT_TRUE(parseCharDataBase(padded, codePage932()));
  ASSERT_TRUE(writeWholeFile("padded.dat", padded));
  EXPECT_FALSE(readCharDataBaseFile("padded.dat", codePage932()));
  // A file of exactly the bound is still read.
  padded.resize(MaxDataBaseFileBytes);
  ASSERT_TRUE(writeWholeFile("padded.dat", padded));
  EXPECT_TRUE(readCharDataBaseFile("padded.dat", codePage932()));
  // This device never ends, so reading it to the end would never return.
  EXPECT_FALSE(readCharDataBaseFile("/dev/zero", codePage932()));
}

}  // namespace
}  // namespace zenbrio
