/*
 * Serves a picture's bytes from a file, a stream or memory, with a buffered reader for decoders on
 * top. Copies share their source through shared pointers, so what one copy lets go of a read-once
 * stream is gone for the others too. The buffered reader keeps its own place and, when reading in
 * order, reports how far it has come before it fetches more.
 */
#include "platform/picture/picture_bytes.h"

#include <algorithm>
#include <cstring>

#include "platform/files/regular_file.h"
#include "platform/picture/streamed_bytes.h"

namespace zenbrio {

PictureBytes PictureBytes::ofFile(const std::string& path) {
  PictureBytes bytes;
  auto file = std::make_shared<RegularFile>(path);
  // A file that did not open leaves no source set, so isOpen() is false and reads give 0 bytes.
  if (file->isOpen()) bytes.file_ = std::move(file);
  return bytes;
}

PictureBytes PictureBytes::ofMemory(std::string bytes) {
  PictureBytes held;
  held.memory_ = std::make_shared<const std::string>(std::move(bytes));
  return held;
}

PictureBytes PictureBytes::ofStream(int descriptor, uint64_t limit, bool readOnce) {
  PictureBytes streamed;
  streamed.stream_ = std::make_shared<StreamedBytes>(descriptor, limit);
  streamed.readOnce_ = readOnce;
  return streamed;
}

bool PictureBytes::overLimit() const {
  return stream_ && stream_->overLimit();
}

bool PictureBytes::failed() const {
  return stream_ && stream_->failed();
}

void PictureBytes::passed(uint64_t offset) const {
  if (stream_ && readOnce_) stream_->forgetBefore(offset);
}

uint64_t PictureBytes::size() const {
  if (file_) return file_->size();
  if (stream_) return stream_->size();
  return memory_ ? memory_->size() : 0;
}

std::size_t PictureBytes::readAt(uint64_t offset, void* to, std::size_t count) const {
  if (file_) return file_->readAt(offset, to, count);
  if (stream_) return stream_->readAt(offset, to, count);
  if (!memory_ || offset >= memory_->size()) return 0;
  // The offset is below the size here, so the difference cannot wrap.
  const std::size_t got = std::min<uint64_t>(count, memory_->size() - offset);
  std::memcpy(to, memory_->data() + offset, got);
  return got;
}

ReadAt PictureBytes::reader() const {
  // The captured copy keeps the source alive as long as the function.
  return [bytes = *this](uint64_t offset, unsigned char* to, std::size_t count) {
    return bytes.readAt(offset, to, count);
  };
}

std::string PictureBytes::first(std::size_t count) const {
  std::string bytes(count, '\0');
  bytes.resize(readAt(0, bytes.data(), count));
  return bytes;
}

std::size_t PictureStream::read(void* to, std::size_t count) {
  constexpr std::size_t Piece = std::size_t{64} * 1024;
  auto* out = static_cast<char*>(to);
  std::size_t got = std::min(count, buffered_ - taken_);
  std::memcpy(out, buffer_.data() + taken_, got);
  taken_ += got;
  if (got == count) return got;
  const uint64_t at = bufferStart_ + buffered_;
  // What the buffer lacks: large requests straight from the bytes, small ones through it.
  if (inOrder_) bytes_.passed(at);
  if (count - got >= Piece) {
    const std::size_t direct = bytes_.readAt(at, out + got, count - got);
    // The buffer is left empty where the direct read ended, so the next call goes on from there.
    bufferStart_ = at + direct;
    buffered_ = taken_ = 0;
    return got + direct;
  }
  // With 40 bytes left and 100 asked for, 40 were copied above and 60 come from the new piece.
  buffer_.resize(Piece);
  bufferStart_ = at;
  buffered_ = bytes_.readAt(at, buffer_.data(), Piece);
  taken_ = std::min(count - got, buffered_);
  std::memcpy(out + got, buffer_.data(), taken_);
  return got + taken_;
}

}  // namespace zenbrio
