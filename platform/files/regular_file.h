#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zenbrio {

// A file opened for reading only when its path names an ordinary file, symlinks followed:
// FIFOs, devices, directories and sockets are refused, and opening never blocks. Reads are
// made in the caller's pieces, so nothing forces the whole file into memory.
class RegularFile {
 public:
  explicit RegularFile(const std::string& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool isOpen() const { return descriptor_ >= 0; }
  // The size the file had when it was opened.
  uint64_t size() const { return size_; }
  // Up to `count` bytes into `buffer`: how many were read, 0 at the end or after an error.
  std::size_t read(void* buffer, std::size_t count);
  // The same from `offset` on, leaving the position of `read` where it was.
  std::size_t readAt(uint64_t offset, void* buffer, std::size_t count);
  // For handing the open file to another reader; stays owned by this object.
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_ = -1;
  uint64_t size_ = 0;
};

}  // namespace zenbrio
