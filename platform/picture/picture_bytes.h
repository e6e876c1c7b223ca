#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/picture/picture_completeness.h"

namespace zenbrio {

class RegularFile;
class StreamedBytes;

// The bytes of one picture: an ordinary file read in pieces as they are needed (never whole),
// bytes already held in memory, or a stream such as standard input, read as far as a decoder
// asks and held up to `limit` bytes.
class PictureBytes {
 public:
  // Not open when the path names no ordinary file.
  static PictureBytes ofFile(const std::string& path);
  static PictureBytes ofMemory(std::string bytes);
  // `readOnce`: only one decoder will read the stream, so a decoder that reads from the start
  // to the end in order may let go of the bytes behind it.
  static PictureBytes ofStream(int descriptor, uint64_t limit, bool readOnce);

  bool isOpen() const { return file_ || memory_ || stream_; }
  uint64_t size() const;
  // Up to `count` bytes from `offset` into `to`: how many there were.
  std::size_t readAt(uint64_t offset, void* to, std::size_t count) const;
  ReadAt reader() const;
  // The first bytes, as many as there are up to `count`.
  std::string first(std::size_t count) const;
  // Of a stream: whether it went past its limit, or could not be read; what was read of it
  // then reads as if the picture ended there.
  bool overLimit() const;
  bool failed() const;
  // A reader in order is past `offset`: a stream read once lets go of the bytes before it.
  void passed(uint64_t offset) const;
  // Whether the bytes are a stream read once: a decoder that would read them again from the
  // start, or read back, must hold what it needs itself, or read them as they come.
  bool forwardOnly() const { return stream_ && readOnce_; }

 private:
  std::shared_ptr<RegularFile> file_;
  std::shared_ptr<const std::string> memory_;
  std::shared_ptr<StreamedBytes> stream_;
  bool readOnce_ = false;
};

// The bytes read from the start on, in the order a decoder asks for them, through a buffer:
// some libraries ask for a byte or a block of a few at a time.
class PictureStream {
 public:
  // `inOrder`: the reader reads the bytes once, start to end, and never again from the start.
  explicit PictureStream(PictureBytes bytes, bool inOrder = false)
      : bytes_(std::move(bytes)), inOrder_(inOrder) {}

  std::size_t read(void* to, std::size_t count);
  const PictureBytes& bytes() const { return bytes_; }
  // From now on the reader reads in order: set once a header told that the rest is read once.
  void readInOrder() { inOrder_ = true; }
  bool inOrder() const { return inOrder_; }

 private:
  PictureBytes bytes_;
  uint64_t bufferStart_ = 0;  // where in the bytes the buffer begins
  std::size_t buffered_ = 0;
  std::size_t taken_ = 0;  // of the buffer
  std::string buffer_;
  bool inOrder_ = false;
};

}  // namespace zenbrio
