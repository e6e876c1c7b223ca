/*
 * Recognises a picture's format by its first bytes and tells from the file's own structure whether
 * the data was cut short. A JPEG is searched for its markers, a BMP has its expected size worked
 * out from the header, and a GIF is walked block by block. Nothing is decoded, and bytes that
 * match no known start count as complete.
 */
#include "core/picture_completeness.h"

#include <cstdint>
#include <cstdlib>

namespace zenbrio {

namespace {

// Builds the value from the last byte down, so 10 27 gives 0x2710. Bounds are not checked here:
// callers must first make sure that `at + size` lies within `bytes`.
uint32_t littleEndian(std::string_view bytes, std::size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

bool startsWith(std::string_view bytes, std::string_view magic) {
  return bytes.substr(0, magic.size()) == magic;
}

// The end-of-image marker must follow the start of the scan: markers cannot occur inside the
// scan's coded data, where every 0xFF byte is stuffed.
bool jpegComplete(std::string_view bytes) {
  const std::size_t scan = bytes.find("\xFF\xDA");
  return scan != std::string_view::npos &&
         bytes.find("\xFF\xD9", scan + 2) != std::string_view::npos;
}

// Uncompressed pixel rows must all be there; compressed ones as many bytes as the header says.
bool bmpComplete(std::string_view bytes) {
  // A 14-byte file header and the 12-byte core header end at 26; the fields read from longer
  // headers end at 38.
  if (bytes.size() < 26) return false;
  const uint64_t offset = littleEndian(bytes, 10, 4);
  const uint32_t headerSize = littleEndian(bytes, 14, 4);
  const bool core = headerSize == 12;
  if (!core && bytes.size() < 38) return false;
  const int64_t width =
      core ? littleEndian(bytes, 18, 2) : static_cast<int32_t>(littleEndian(bytes, 18, 4));
  // The height may be negative, which marks rows stored top down, so sizes below use its absolute
  // value.
  const int64_t height =
      core ? littleEndian(bytes, 20, 2) : static_cast<int32_t>(littleEndian(bytes, 22, 4));
  const uint32_t bits = littleEndian(bytes, core ? 24 : 28, 2);
  const uint32_t compression = core ? 0 : littleEndian(bytes, 30, 4);
  uint64_t data = 0;
  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so 12
  // bytes.
  if (compression == 0 || compression == 3)
    data = static_cast<uint64_t>((std::llabs(width) * bits + 31) / 32 * 4) *
           static_cast<uint64_t>(std::llabs(height));
  else
    data = littleEndian(bytes, 34, 4);
  return bytes.size() >= offset + data;
}

// Walks the blocks up to the end of the first image's data.
class GifWalk {
 public:
  explicit GifWalk(std::string_view bytes) : bytes_(bytes) {}

  bool firstImageComplete() {
    if (!skip(10)) return false;
    const unsigned screen = byte();
    if (!skip(2) || !skipColourTable(screen)) return false;
    while (at_ < bytes_.size()) {
      const unsigned block = byte();
      if (block == 0x21) {
        if (!skip(1) || !skipSubBlocks()) return false;
      } else if (block == 0x2C) {
        if (!skip(8)) return false;
        const unsigned image = byte();
        return skipColourTable(image) && skip(1) && skipSubBlocks();
      } else {
        return false;
      }
    }
    return false;
  }

 private:
  // Past the end this gives 0 without moving, so a caller needs a later skip or bounds check to
  // notice the cut.
  unsigned byte() { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : 0; }
  bool skip(std::size_t count) {
    at_ += count;
    return at_ <= bytes_.size();
  }
  bool skipColourTable(unsigned packed) {
    // The low three bits give the table's size: 0x87 means 3 << 8 = 768 bytes, 256 colours of 3
    // bytes.
    return (packed & 0x80) == 0 || skip(3u << ((packed & 7) + 1));
  }
  // Only the zero-length block ends the chain; running out of bytes before it means the data is
  // cut off.
  bool skipSubBlocks() {
    while (at_ < bytes_.size()) {
      const unsigned size = byte();
      if (size == 0) return true;
      if (!skip(size)) return false;
    }
    return false;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

bool pictureDataComplete(std::string_view bytes) {
  if (startsWith(bytes, "\xFF\xD8")) return jpegComplete(bytes);
  if (startsWith(bytes, "BM")) return bmpComplete(bytes);
  if (startsWith(bytes, "GIF8")) return GifWalk(bytes).firstImageComplete();
  return true;
}

}  // namespace zenbrio
