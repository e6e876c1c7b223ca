#include "core/picture/picture_completeness.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zenbrio {

namespace {

// Sequential reading of a picture by offsets, a piece at a time; past the end every byte is 0
// and `ok()` turns false.
class ByteCursor {
 public:
  ByteCursor(uint64_t size, const ReadAt& read) : size_(size), read_(read) {}

  uint64_t at() const { return at_; }
  bool ok() const { return at_ <= size_; }
  void seek(uint64_t offset) { at_ = offset; }
  bool skip(uint64_t count) {
    at_ = count > size_ ? size_ + 1 : at_ + count;
    return ok();
  }
  unsigned byte() {
    if (at_ >= size_) {
      at_ = size_ + 1;
      return 0;
    }
    if (at_ < start_ || at_ >= start_ + filled_) fill();
    if (at_ >= start_ + filled_) {  // the file is shorter than it was
      at_ = size_ + 1;
      return 0;
    }
    return piece_[at_++ - start_];
  }
  uint32_t littleEndian(int size) {
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<uint32_t>(byte()) << (8 * i);
    return value;
  }

 private:
  void fill() {
    start_ = at_;
    filled_ = read_(at_, piece_.data(), piece_.size());
  }

  uint64_t size_;
  const ReadAt& read_;
  uint64_t at_ = 0;
  uint64_t start_ = 0;
  std::size_t filled_ = 0;
  std::vector<unsigned char> piece_ = std::vector<unsigned char>(std::size_t{64} * 1024);
};

constexpr uint32_t Uncompressed = 0;
constexpr uint32_t RunLength8 = 1;
constexpr uint32_t RunLength4 = 2;
constexpr uint32_t BitFields = 3;

// A width or height: unsigned 16 bits in the old core header, signed 32 bits in the others.
int64_t signedSize(ByteCursor& file, bool core) {
  if (core) return file.littleEndian(2);
  return static_cast<int32_t>(file.littleEndian(4));
}

// Run-length data ends with its end-of-picture escape (0, 1); every run and literal before it
// must be there whole.
bool runLengthComplete(ByteCursor& data, bool fourBits) {
  for (;;) {
    const unsigned count = data.byte();
    const unsigned code = data.byte();
    if (!data.ok()) return false;
    if (count != 0) continue;  // a run of one value
    if (code == 1) return true;
    if (code == 0) continue;  // end of a line
    if (code == 2) {          // a jump: two offsets
      if (!data.skip(2)) return false;
      continue;
    }
    const uint64_t bytes = fourBits ? (code + 1) / 2 : code;
    if (!data.skip(bytes + (bytes & 1))) return false;  // literals padded to even
  }
}

// Uncompressed pixel rows must all be there; run-length data must reach its end escape; data
// of any other compression as many bytes as the header says.
PictureLayout bmpLayout(ByteCursor& file, uint64_t size) {
  file.seek(10);
  const uint64_t offset = file.littleEndian(4);
  const uint32_t headerSize = file.littleEndian(4);
  const bool core = headerSize == 12;
  // Rows run from the bottom up, or from the top down when the height is negative.
  const int64_t width = std::llabs(signedSize(file, core));
  const int64_t height = std::llabs(signedSize(file, core));
  file.skip(2);  // planes
  const uint32_t bits = file.littleEndian(2);
  const uint32_t compression = core ? Uncompressed : file.littleEndian(4);
  const uint32_t dataSize = core ? 0 : file.littleEndian(4);
  PictureLayout layout{.complete = file.ok(), .end = size, .width = width, .height = height};
  if (!layout.complete) return layout;
  if (compression == RunLength8 || compression == RunLength4) {
    file.seek(offset);
    layout.complete = runLengthComplete(file, compression == RunLength4);
    layout.end = file.at();
    return layout;
  }
  uint64_t data = dataSize;
  if (compression == Uncompressed || compression == BitFields)
    data = static_cast<uint64_t>((width * bits + 31) / 32 * 4) * static_cast<uint64_t>(height);
  layout.complete = size >= offset && size - offset >= data;
  layout.end = offset + data;
  return layout;
}

// Walks the blocks up to the end of the first image's data.
class GifWalk {
 public:
  // `headerOnly`: the walk ends at the first frame's code size, which must be there.
  GifWalk(ByteCursor& file, bool headerOnly) : file_(file), headerOnly_(headerOnly) {}

  PictureLayout firstImage() {
    file_.seek(6);
    PictureLayout layout{.complete = false,
                         .end = 0,
                         .width = file_.littleEndian(2),
                         .height = file_.littleEndian(2)};
    const unsigned screen = file_.byte();
    if (!file_.skip(2) || !skipColourTable(screen)) return layout;
    for (;;) {
      const unsigned block = file_.byte();
      if (!file_.ok()) return layout;
      if (block == 0x21) {
        if (!file_.skip(1) || !skipSubBlocks()) return layout;
      } else if (block == 0x2C) {
        layout.screenWidth = layout.width;
        layout.screenHeight = layout.height;
        layout.frameLeft = file_.littleEndian(2);
        layout.frameTop = file_.littleEndian(2);
        layout.frameWidth = file_.littleEndian(2);
        layout.frameHeight = file_.littleEndian(2);
        layout.width = std::max(layout.width, layout.frameWidth);
        layout.height = std::max(layout.height, layout.frameHeight);
        const unsigned image = file_.byte();
        layout.frameInterlaced = (image & 0x40) != 0;
        layout.complete = skipColourTable(image) &&
                          (headerOnly_ ? codeSizeThere() : file_.skip(1) && skipSubBlocks());
        layout.end = file_.at();
        return layout;
      } else {
        return layout;
      }
    }
  }

 private:
  bool skipColourTable(unsigned packed) {
    return file_.ok() && ((packed & 0x80) == 0 || file_.skip(3u << ((packed & 7) + 1)));
  }
  bool codeSizeThere() {
    file_.byte();
    return file_.ok();
  }
  bool skipSubBlocks() {
    for (;;) {
      const unsigned size = file_.byte();
      if (!file_.ok()) return false;
      if (size == 0) return true;
      if (!file_.skip(size)) return false;
    }
  }

  ByteCursor& file_;
  bool headerOnly_;
};

}  // namespace

PictureLayout pictureLayout(uint64_t size, const ReadAt& read) {
  ByteCursor file(size, read);
  const unsigned first = file.byte();
  const unsigned second = file.byte();
  if (first == 'B' && second == 'M') return bmpLayout(file, size);
  const unsigned third = file.byte();
  const unsigned fourth = file.byte();
  if (first == 'G' && second == 'I' && third == 'F' && fourth == '8')
    return GifWalk(file, false).firstImage();
  return {.complete = true, .end = size, .width = 0, .height = 0};
}

PictureLayout gifHeaderLayout(const ReadAt& read) {
  // Of a length not known, the bytes end where a read finds none.
  ByteCursor file(UINT64_MAX - 1, read);
  file.seek(4);
  return GifWalk(file, true).firstImage();
}

bool pictureDataComplete(std::string_view bytes) {
  const ReadAt read = [bytes](uint64_t offset, unsigned char* to, std::size_t count) {
    if (offset >= bytes.size()) return std::size_t{0};
    const std::size_t got = std::min<std::size_t>(count, bytes.size() - offset);
    std::memcpy(to, bytes.data() + offset, got);
    return got;
  };
  return pictureLayout(bytes.size(), read).complete;
}

}  // namespace zenbrio
