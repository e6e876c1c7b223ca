// The core's tests run without Qt: each process starts in a fresh temporary folder of its own,
// removed when the tests are done.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string pattern = (std::filesystem::temp_directory_path() / "zenbrio_core-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 2;
  const std::filesystem::path folder = pattern;
  std::error_code error;
  std::filesystem::current_path(folder, error);
  if (error) return 2;
  const int result = RUN_ALL_TESTS();
  std::filesystem::current_path(std::filesystem::temp_directory_path(), error);
  std::filesystem::remove_all(folder, error);
  return result;
}
