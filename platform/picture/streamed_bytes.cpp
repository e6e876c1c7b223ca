/*
 * Holds a stream as a queue of 64 KiB pieces, which reads extend on demand and in-order readers
 * shorten from the front. The public calls take the lock and readPiece() relies on it being held,
 * so a read that waits for the stream keeps other threads waiting too. Once the stream has ended,
 * no more is read from it.
 */
#include "platform/picture/streamed_bytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zenbrio {

namespace {

constexpr std::size_t Piece = std::size_t{64} * 1024;

}  // namespace

bool StreamedBytes::readPiece() {
  if (ended_) return false;
  // Room for a whole piece is required: with 64 KiB held and a limit of 100 KiB, the next would
  // make 128 KiB, so the stream ends here.
  if (held_ + Piece > limit_) {
    ended_ = overLimit_ = true;
    return false;
  }
  std::string piece(Piece, '\0');
  std::size_t got = 0;
  // A pipe gives what it has; a piece is filled, so that pieces stay few.
  while (got < Piece) {
    const ssize_t read = ::read(descriptor_, piece.data() + got, Piece - got);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) {
      ended_ = true;
      failed_ = read < 0;
      break;
    }
    got += static_cast<std::size_t>(read);
  }
  // An empty piece is never queued; a short one is kept, and is the last.
  if (got == 0) return false;
  piece.resize(got);
  held_ += got;
  pieces_.push_back(std::move(piece));
  return true;
}

std::size_t StreamedBytes::readAt(uint64_t offset, void* to, std::size_t count) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (offset < start_) return 0;
  while (heldEnd() < offset + count && readPiece()) {
  }
  // Every piece but the last is whole, so a piece is found by its offset alone.
  auto* out = static_cast<char*>(to);
  std::size_t copied = 0;
  while (copied < count && offset + copied < heldEnd()) {
    // Counted from the first piece held: offset 70000 with start_ at 65536 gives piece 0, byte
    // 4464.
    const uint64_t at = offset + copied - start_;
    const std::string& piece = pieces_[static_cast<std::size_t>(at / Piece)];
    const std::size_t within = static_cast<std::size_t>(at % Piece);
    const std::size_t n = std::min(count - copied, piece.size() - within);
    std::copy_n(piece.data() + within, n, out + copied);
    copied += n;
  }
  return copied;
}

uint64_t StreamedBytes::size() {
  const std::lock_guard<std::mutex> lock(mutex_);
  while (readPiece()) {
  }
  return heldEnd();
}

void StreamedBytes::forgetBefore(uint64_t offset) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Offset 100000 drops the piece ending at 65536 but keeps the one ending at 131072. heldEnd()
  // stays the same, while held_ falls and makes room under the limit.
  while (!pieces_.empty() && start_ + pieces_.front().size() <= offset) {
    start_ += pieces_.front().size();
    held_ -= pieces_.front().size();
    pieces_.pop_front();
  }
}

bool StreamedBytes::overLimit() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return overLimit_;
}

bool StreamedBytes::failed() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return failed_;
}

}  // namespace zenbrio
