#include "core/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace zenbrio {
namespace {

std::string contentOf(const char* path) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(path, bytes)) << path;
  return bytes;
}

TEST(WholeFile, WritingOverAFileRenamesANewFileOverIt) {
  ASSERT_TRUE(writeWholeFile("result.txt", "old bytes"));
  // A hard link still names the old file after the write: the new bytes went to another file.
  ASSERT_EQ(::link("result.txt", "link.txt"), 0);
  ASSERT_TRUE(writeWholeFile("result.txt", "new"));
  EXPECT_EQ(contentOf("result.txt"), "new");
  EXPECT_EQ(contentOf("link.txt"), "old bytes");
  EXPECT_FALSE(std::filesystem::exists(".result.txt.part"));
}

TEST(WholeFile, AFailedWriteLeavesTheOldFile) {
  ASSERT_TRUE(writeWholeFile("kept.txt", "kept"));
  std::filesystem::create_directory("kept.txt.d");
  // Renaming a file over a folder fails; the old file and no temporary stay.
  EXPECT_FALSE(writeWholeFile("kept.txt.d", "lost"));
  EXPECT_FALSE(writeWholeFile("no/such/folder/file.txt", "lost"));
  EXPECT_EQ(contentOf("kept.txt"), "kept");
  EXPECT_FALSE(std::filesystem::exists(".kept.txt.d.part"));
}

TEST(WholeFile, ReadsOnlyOrdinaryFilesWithinTheirLimit) {
  ASSERT_TRUE(writeWholeFile("ten.txt", "0123456789"));
  ASSERT_EQ(::mkfifo("fifo.dat", 0600), 0);
  std::filesystem::create_symlink("/dev/zero", "zero.dat");
  std::filesystem::create_symlink("ten.txt", "link.dat");
  std::filesystem::create_directory("folder.dat");
  const struct {
    const char* path;
    uint64_t limit;
    bool read;
  } cases[] = {
      {"ten.txt", 10, true},      {"ten.txt", 9, false},    {"link.dat", 10, true},
      {"fifo.dat", 10, false},    {"zero.dat", 10, false},  {"folder.dat", 10, false},
      {"missing.dat", 10, false}, {"/dev/null", 10, false},
  };
  for (const auto& c : cases) {
    std::string bytes = "before";
    EXPECT_EQ(readWholeFile(c.path, bytes, c.limit), c.read) << c.path << " " << c.limit;
    if (c.read) {
      EXPECT_EQ(bytes, "0123456789") << c.path;
    }
  }
}

}  // namespace
}  // namespace zenbrio
