#include "core/picture/bmp_rows.h"

#include <algorithm>
#include <climits>

#include "core/picture/pixel_on_white.h"

namespace zenbrio {

namespace {

constexpr uint32_t Uncompressed = 0;
constexpr uint32_t RunLength8 = 1;
constexpr uint32_t RunLength4 = 2;
constexpr uint32_t BitFields = 3;
constexpr uint32_t CoreHeader = 12;
constexpr uint64_t FileHeader = 14;

// Run-length data read forwards from an offset, a piece at a time.
class RunCursor {
 public:
  RunCursor(const ReadAt& read, uint64_t at) : read_(read), at_(at) {}
  uint64_t at() const { return at_; }
  bool ok() const { return ok_; }
  unsigned byte() {
    if (at_ < start_ || at_ >= start_ + filled_) {
      start_ = at_;
      filled_ = read_(at_, piece_.data(), piece_.size());
      if (filled_ == 0) {
        ok_ = false;
        return 0;
      }
    }
    return piece_[at_++ - start_];
  }
  void skip(uint64_t count) { at_ += count; }

 private:
  const ReadAt& read_;
  uint64_t at_;
  uint64_t start_ = 0;
  std::size_t filled_ = 0;
  bool ok_ = true;
  std::vector<unsigned char> piece_ = std::vector<unsigned char>(std::size_t{16} * 1024);
};

// How far a mask lies above the lowest bit.
uint32_t shiftOf(uint32_t mask) {
  uint32_t shift = 0;
  for (; mask != 0 && (mask & 1) == 0; mask >>= 1) ++shift;
  return shift;
}

// Bytes of literal pixels in run-length data, padded to a whole number of 16-bit words.
uint64_t literalBytes(unsigned count, bool fourBits) {
  const uint64_t bytes = fourBits ? (count + 1) / 2 : count;
  return bytes + (bytes & 1);
}

}  // namespace

// A channel's value stretched to eight bits as Qt's reader stretches it: times 256 over the
// number of values the mask can hold, whatever its bits, the result cut to eight bits.
unsigned BmpRows::Channel::of(uint32_t value) const {
  return (((value & mask) >> shift) * scale) & 0xFF;
}

BmpRows::BmpRows(uint64_t /*size*/, ReadAt read) : read_(std::move(read)) {
  ok_ = readHeader();
  if (ok_ && (compression_ == RunLength8 || compression_ == RunLength4)) ok_ = walkRuns();
}

unsigned BmpRows::byteAt(uint64_t offset) {
  unsigned char byte = 0;
  if (read_(offset, &byte, 1) != 1) truncated_ = true;
  return byte;
}

uint32_t BmpRows::littleEndian(uint64_t offset, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= uint32_t{byteAt(offset + i)} << (8 * i);
  return value;
}

bool BmpRows::readHeader() {
  const uint32_t headerSize = littleEndian(FileHeader, 4);
  const bool core = headerSize == CoreHeader;
  if (!core && headerSize != 40 && headerSize != 64 && headerSize != 108 && headerSize != 124)
    return false;
  const auto signedWidth = core ? int16_t(littleEndian(18, 2)) : int32_t(littleEndian(18, 4));
  const auto signedHeight = core ? int16_t(littleEndian(20, 2)) : int32_t(littleEndian(22, 4));
  const uint32_t planes = littleEndian(core ? 22 : 26, 2);
  bits_ = littleEndian(core ? 24 : 28, 2);
  compression_ = core ? Uncompressed : littleEndian(30, 4);
  const uint32_t used = core ? 0 : littleEndian(46, 4);
  const bool bitsKnown =
      bits_ == 1 || bits_ == 4 || bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32;
  const bool compressionFits = compression_ == Uncompressed ||
                               (bits_ == 8 && compression_ == RunLength8) ||
                               (bits_ == 4 && compression_ == RunLength4) ||
                               ((bits_ == 16 || bits_ == 32) && compression_ == BitFields);
  if (truncated_ || !bitsKnown || planes != 1 || !compressionFits || signedWidth <= 0 ||
      signedHeight == 0 || signedHeight == INT_MIN)
    return false;
  width_ = signedWidth;
  topDown_ = signedHeight < 0;
  height_ = topDown_ ? -signedHeight : signedHeight;
  stride_ = (uint64_t{static_cast<uint32_t>(width_)} * bits_ + 31) / 32 * 4;
  uint64_t at = FileHeader + headerSize;
  if (bits_ <= 8) {
    if (!readColourTable(at, used, core)) return false;
    at += colours_.size() * (core ? 3 : 4);
  } else {
    const uint32_t alphaMask = headerSize >= 108 ? littleEndian(66, 4) : 0;
    if (!readMasks(at, alphaMask)) return false;
    if (compression_ == BitFields && headerSize < 108) at += 12;
  }
  // Pixel data said to start inside the tables starts after them.
  dataStart_ = std::max<uint64_t>(littleEndian(10, 4), at);
  return !truncated_;
}

bool BmpRows::readColourTable(uint64_t at, uint32_t used, bool threeBytes) {
  const uint32_t count = used != 0 ? used : 1u << bits_;
  if (count < 1 || count > 256) return false;
  const int entry = threeBytes ? 3 : 4;
  for (uint32_t i = 0; i < count; ++i)
    colours_.push_back(
        0xFF000000u |
        (littleEndian(at + uint64_t{i} * static_cast<uint64_t>(entry), 3) & 0xFFFFFF));
  return !truncated_;
}

bool BmpRows::readMasks(uint64_t at, uint32_t alphaMask) {
  if (compression_ == BitFields) {
    const bool inHeader = littleEndian(FileHeader, 4) >= 108;
    const uint64_t from = inHeader ? 54 : at;
    red_.mask = littleEndian(from, 4);
    green_.mask = littleEndian(from + 4, 4);
    blue_.mask = littleEndian(from + 8, 4);
    alphaChannel_.mask = alphaMask;
    alpha_ = alphaMask != 0;
  } else if (bits_ == 16) {
    red_ = {.mask = 0x7C00, .shift = 10, .scale = 8};
    green_ = {.mask = 0x03E0, .shift = 5, .scale = 8};
    blue_ = {.mask = 0x001F, .shift = 0, .scale = 8};
    return true;
  } else {
    red_ = {.mask = 0xFF0000, .shift = 16, .scale = 1};
    green_ = {.mask = 0xFF00, .shift = 8, .scale = 1};
    blue_ = {.mask = 0xFF, .shift = 0, .scale = 1};
    alpha_ = bits_ == 32 && alphaMask == 0xFF000000u;
    alphaChannel_.mask = alpha_ ? alphaMask : 0;
    if (!alpha_) return true;
  }
  for (Channel* channel : {&red_, &green_, &blue_, &alphaChannel_}) {
    channel->shift = shiftOf(channel->mask);
    const uint32_t values = (channel->mask >> channel->shift) + 1;
    if (values == 0) return false;
    channel->scale = 256 / values;
  }
  return true;
}

uint32_t BmpRows::indexColour(unsigned index) const {
  if (index < colours_.size()) return colours_[index];
  // Qt's readers show a missing second colour of a two-colour picture as white, and any other
  // index past the table as black.
  return bits_ == 1 ? 0xFFFFFFFFu : 0xFF000000u;
}

uint32_t BmpRows::maskedColour(uint32_t value) const {
  const unsigned alpha = alpha_ ? alphaChannel_.of(value) : 0xFF;
  return pixelOnWhite(red_.of(value), green_.of(value), blue_.of(value), alpha);
}

bool BmpRows::readRow(int y, uint32_t* out) {
  if (!ok_ || y < 0 || y >= height_) return false;
  const int stored = topDown_ ? y : height_ - 1 - y;
  if (compression_ == RunLength8 || compression_ == RunLength4) return readRunRow(stored, out);
  return readStoredRow(stored, out);
}

bool BmpRows::readStoredRow(int stored, uint32_t* out) {
  row_.resize(stride_);
  if (read_(dataStart_ + stride_ * static_cast<uint64_t>(stored), row_.data(), stride_) != stride_)
    return false;
  const unsigned char* in = row_.data();
  for (int x = 0; x < width_; ++x) {
    switch (bits_) {
      case 1:
        out[x] = indexColour(in[x / 8] >> (7 - x % 8) & 1);
        break;
      case 4:
        out[x] = indexColour(x % 2 == 0 ? in[x / 2] >> 4 : in[x / 2] & 0x0F);
        break;
      case 8:
        out[x] = indexColour(in[x]);
        break;
      default: {
        const unsigned bytes = bits_ / 8;
        uint32_t value = 0;
        for (unsigned i = 0; i < bytes; ++i) value |= uint32_t{in[x * bytes + i]} << (8 * i);
        out[x] = maskedColour(value);
      }
    }
  }
  return true;
}

// Walks every run once: each must stay inside the picture, and the data must reach the end of
// the picture or its last row.
bool BmpRows::walkRuns() {
  rowStarts_.assign(static_cast<std::size_t>(height_), {});
  const bool fourBits = compression_ == RunLength4;
  RunCursor data(read_, dataStart_);
  int x = 0;
  int y = 0;
  rowStarts_[0] = {.offset = dataStart_, .x = 0, .reached = true};
  while (y < height_) {
    const unsigned count = data.byte();
    const unsigned code = data.byte();
    if (!data.ok()) return false;
    if (count != 0) {  // a run of one value, or of two alternating for four bits
      if (x + static_cast<int>(count) > width_) return false;
      x += static_cast<int>(count);
    } else if (code == 0 || code == 2) {  // end of a line, or a jump
      const int right = code == 0 ? 0 : static_cast<int>(data.byte());
      const int down = code == 0 ? 1 : static_cast<int>(data.byte());
      x = code == 0 ? 0 : x + right;
      y += down;
      // A jump off the top is refused: Qt's reader would put the runs after it in the top row
      // and past its end.
      if (!data.ok() || x > width_ || (code == 2 && y >= height_)) return false;
      if (down > 0 && y < height_)
        rowStarts_[static_cast<std::size_t>(y)] = {.offset = data.at(), .x = x, .reached = true};
    } else if (code == 1) {  // end of the picture
      return true;
    } else {  // literal pixels
      if (x + static_cast<int>(code) > width_) return false;
      x += static_cast<int>(code);
      data.skip(literalBytes(code, fourBits));
    }
  }
  return true;
}

bool BmpRows::readRunRow(int stored, uint32_t* out) {
  std::fill(out, out + width_, indexColour(0));
  const RowStart& start = rowStarts_[static_cast<std::size_t>(stored)];
  if (!start.reached) return true;
  const bool fourBits = compression_ == RunLength4;
  RunCursor data(read_, start.offset);
  int x = start.x;
  for (;;) {
    const unsigned count = data.byte();
    const unsigned code = data.byte();
    if (!data.ok()) return false;
    if (count == 0 && code < 3) {
      if (code != 2) return true;  // the end of the line or of the picture
      x += static_cast<int>(data.byte());
      if (data.byte() != 0) return data.ok();  // the jump leaves the row
      continue;
    }
    if (count != 0) {  // a run of one value, or of two alternating for four bits
      if (x + static_cast<int>(count) > width_) return false;
      for (unsigned i = 0; i < count; ++i)
        out[x++] = indexColour(!fourBits ? code : i % 2 == 0 ? code >> 4 : code & 0x0F);
      continue;
    }
    if (x + static_cast<int>(code) > width_) return false;
    unsigned byte = 0;
    for (unsigned i = 0; i < code; ++i) {
      if (!fourBits || i % 2 == 0) byte = data.byte();
      out[x++] = indexColour(!fourBits ? byte : i % 2 == 0 ? byte >> 4 : byte & 0x0F);
    }
    data.skip(literalBytes(code, fourBits) - (fourBits ? (code + 1) / 2 : code));
    if (!data.ok()) return false;
  }
}

}  // namespace zenbrio
