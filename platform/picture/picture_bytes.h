#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/picture/picture_completeness.h"

namespace zenbrio {

class RegularFile;

// The bytes of one picture: an ordinary file read in pieces as they are needed (never whole),
// or bytes already held in memory, such as those read from standard input.
class PictureBytes {
 public:
  // Not open when the path names no ordinary file.
  static PictureBytes ofFile(const std::string& path);
  static PictureBytes ofMemory(std::string bytes);

  bool isOpen() const { return file_ || memory_; }
  uint64_t size() const;
  // Up to `count` bytes from `offset` into `to`: how many there were.
  std::size_t readAt(uint64_t offset, void* to, std::size_t count) const;
  ReadAt reader() const;
  // The first bytes, as many as there are up to `count`.
  std::string first(std::size_t count) const;

 private:
  std::shared_ptr<RegularFile> file_;
  std::shared_ptr<const std::string> memory_;
};

// The bytes read from the start on, in the order a decoder asks for them, through a buffer:
// some libraries ask for a byte or a block of a few at a time.
class PictureStream {
 public:
  explicit PictureStream(PictureBytes bytes) : bytes_(std::move(bytes)) {}

  std::size_t read(void* to, std::size_t count);
  const PictureBytes& bytes() const { return bytes_; }

 private:
  PictureBytes bytes_;
  uint64_t bufferStart_ = 0;  // where in the bytes the buffer begins
  std::size_t buffered_ = 0;
  std::size_t taken_ = 0;  // of the buffer
  std::string buffer_;
};

}  // namespace zenbrio
