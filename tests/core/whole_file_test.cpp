// Whole-or-nothing writes, also when several writers replace the same file at once.
#include "core/whole_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace zenbrio {
namespace {

TEST(WholeFile, ReplacesTheOldFileAndLeavesNoPartBehind) {
  ASSERT_TRUE(writeWholeFile("result.txt", "old"));
  ASSERT_TRUE(writeWholeFile("result.txt", "new text"));
  std::string bytes;
  ASSERT_TRUE(readWholeFile("result.txt", bytes));
  EXPECT_EQ(bytes, "new text");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(WholeFile, AFileThatCannotBeWrittenKeepsTheOldOne) {
  ASSERT_TRUE(writeWholeFile("result.txt", "old"));
  EXPECT_FALSE(writeWholeFile("missing/result.txt", "new"));
  std::filesystem::create_directory("folder");
  EXPECT_FALSE(writeWholeFile("folder", "new"));
  std::string bytes;
  ASSERT_TRUE(readWholeFile("result.txt", bytes));
  EXPECT_EQ(bytes, "old");
}

// Each writer writes a text of its own letter; every write succeeds, and whoever wins, the file
// is one writer's whole text.
TEST(WholeFile, WritersOfTheSameFileAtOnceNeverMixTheirData) {
  constexpr std::size_t Size = 1 << 20;
  std::atomic<int> failed{0};
  std::vector<std::thread> writers;
  for (char letter = 'a'; letter < 'i'; ++letter)
    writers.emplace_back([letter, &failed] {
      for (int round = 0; round < 20; ++round)
        if (!writeWholeFile("same.txt", std::string(Size, letter))) ++failed;
    });
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(failed.load(), 0);
  std::string bytes;
  ASSERT_TRUE(readWholeFile("same.txt", bytes));
  ASSERT_EQ(bytes.size(), Size);
  EXPECT_EQ(bytes, std::string(Size, bytes.front()));
}

}  // namespace
}  // namespace zenbrio
