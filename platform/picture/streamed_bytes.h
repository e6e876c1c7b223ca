#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace zenbrio {

// The bytes of a stream such as standard input, read from its descriptor only as far as a
// reader asks, in pieces of their own so that holding them never doubles them. A reader that
// reads the stream once from its start may let go of what lies behind it. At most `limit`
// bytes are held: past that the stream reads as ended, and `overLimit` tells why. A picture
// named twice ("- -") is read through one stream by two of a batch's threads, each call under
// one lock.
class StreamedBytes {
 public:
  StreamedBytes(int descriptor, uint64_t limit) : descriptor_(descriptor), limit_(limit) {}
  StreamedBytes(const StreamedBytes&) = delete;
  StreamedBytes& operator=(const StreamedBytes&) = delete;

  // Up to `count` bytes from `offset`: how many there were. Nothing of what was let go.
  std::size_t readAt(uint64_t offset, void* to, std::size_t count);
  // The whole length, read to the end (or the limit) first.
  uint64_t size();
  // Drops the pieces that lie wholly before `offset`.
  void forgetBefore(uint64_t offset);

  bool overLimit() const;
  bool failed() const;

 private:
  // Reads one more piece; false at the end, on an error or at the limit.
  bool readPiece();
  uint64_t heldEnd() const { return start_ + held_; }

  mutable std::mutex mutex_;
  int descriptor_;
  uint64_t limit_;
  std::deque<std::string> pieces_;
  uint64_t start_ = 0;  // where the first piece held begins in the stream
  uint64_t held_ = 0;   // bytes in the pieces
  bool ended_ = false;
  bool overLimit_ = false;
  bool failed_ = false;
};

}  // namespace zenbrio
