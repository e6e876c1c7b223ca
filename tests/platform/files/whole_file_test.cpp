#include "platform/files/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/failing_writes.h"

namespace zenbrio {
namespace {

using test::NoUnnamedFiles;
using test::WritesFailAfterOpening;

std::string contentOf(const char* path) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(path, bytes)) << path;
  return bytes;
}

// Temporary files are hidden, named by a leading dot.
bool temporaryLeft() {
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().filename().string().starts_with(".")) return true;
  return false;
}

TEST(WholeFile, WritingOverAFileRenamesANewFileOverIt) {
  ASSERT_TRUE(writeWholeFile("result.txt", "old bytes"));
  // A hard link still names the old file after the write: the new bytes went to another file.
  ASSERT_EQ(::link("result.txt", "link.txt"), 0);
  ASSERT_TRUE(writeWholeFile("result.txt", "new"));
  EXPECT_EQ(contentOf("result.txt"), "new");
  EXPECT_EQ(contentOf("link.txt"), "old bytes");
  EXPECT_FALSE(temporaryLeft());
}

TEST(WholeFile, AFailedWriteLeavesTheOldFile) {
  ASSERT_TRUE(writeWholeFile("kept.txt", "kept"));
  std::filesystem::create_directory("kept.txt.d");
  // Renaming a file over a folder fails; the old file and no temporary stay.
  EXPECT_FALSE(writeWholeFile("kept.txt.d", "lost"));
  EXPECT_FALSE(writeWholeFile("no/such/folder/file.txt", "lost"));
  {
    const WritesFailAfterOpening failing;
    EXPECT_FALSE(writeWholeFile("kept.txt", "lost bytes"));
    EXPECT_FALSE(writeWholeFile("new.txt", "lost bytes"));
  }
  EXPECT_EQ(contentOf("kept.txt"), "kept");
  EXPECT_FALSE(std::filesystem::exists("new.txt"));
  EXPECT_FALSE(temporaryLeft());
  EXPECT_TRUE(writeWholeFile("kept.txt", "written"));
  EXPECT_EQ(contentOf("kept.txt"), "written");
}

// Where the file system cannot make a file without a name, the bytes go to a hidden named
// temporary file, which a failed write removes.
TEST(WholeFile, WithoutUnnamedFilesAFailedWriteLeavesTheOldFileAndNoTemporary) {
  const NoUnnamedFiles named;
  ASSERT_TRUE(writeWholeFile("named.txt", "kept"));
  ASSERT_EQ(::link("named.txt", "named_link.txt"), 0);
  {
    const WritesFailAfterOpening failing;
    EXPECT_FALSE(writeWholeFile("named.txt", "lost bytes"));
    EXPECT_FALSE(writeWholeFile("named_new.txt", "lost bytes"));
  }
  EXPECT_EQ(contentOf("named.txt"), "kept");
  EXPECT_FALSE(std::filesystem::exists("named_new.txt"));
  EXPECT_FALSE(temporaryLeft());
  ASSERT_TRUE(writeWholeFile("named.txt", "written"));
  EXPECT_EQ(contentOf("named.txt"), "written");
  EXPECT_EQ(contentOf("named_link.txt"), "kept");  // a new file took the name
  EXPECT_FALSE(temporaryLeft());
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

// Each writer writes a text of its own letter; every write succeeds, and whoever wins, the file
// is one writer's whole text.
TEST(WholeFile, WritersOfTheSameFileAtOnceNeitherFailNorMixTheirData) {
  constexpr std::size_t Size = 64 * 1024;
  std::atomic<int> failed{0};
  std::vector<std::thread> writers;
  for (char letter = 'a'; letter < 'i'; ++letter)
    writers.emplace_back([letter, &failed] {
      for (int round = 0; round < 8; ++round)
        if (!writeWholeFile("same.txt", std::string(Size, letter))) ++failed;
    });
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(failed.load(), 0);
  const std::string bytes = contentOf("same.txt");
  ASSERT_EQ(bytes.size(), Size);
  EXPECT_EQ(bytes, std::string(Size, bytes.front()));
  EXPECT_FALSE(temporaryLeft());
}

}  // namespace
}  // namespace zenbrio
