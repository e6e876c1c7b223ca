#include "core/whole_file.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

namespace zenbrio {

namespace {

// A name of its own for every write, so that writers of the same file at the same time (the
// threads of a batch, the window and the command) never write into each other's data. A
// leading dot keeps the file out of the database list while it is being written.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
  static std::atomic<uint64_t> writes{0};
  static const uint64_t run = std::random_device{}();
  const uint64_t tag = run * 0x9E3779B97F4A7C15u + writes++;
  return target.parent_path() /
         ("." + target.filename().string() + "." + std::to_string(tag % 100000000u) + ".part");
}

bool writeAll(const std::filesystem::path& file, const std::string& bytes) {
  // Created anew, never opened over a file that is already there.
  std::FILE* out = std::fopen(file.c_str(), "wbx");
  if (!out) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  ok = std::fflush(out) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  return ok;
}

}  // namespace

bool writeWholeFile(const std::string& path, const std::string& bytes) {
  const std::filesystem::path target(path);
  const std::filesystem::path temporary = temporaryBeside(target);
  std::error_code error;
  if (!writeAll(temporary, bytes)) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace zenbrio
