#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/picture/picture_refusal.h"
#include "core/picture/pixel_view.h"
#include "platform/picture/picture_bytes.h"

namespace zenbrio {

// Decodes a picture from the top down, band by band, into 32-bit colour values 0xFFRRGGBB
// (transparent parts laid on white), reading its bytes as it goes. It tells at the end whether
// every pixel row came from the picture's own data: libraries fill what a cut-off file lacks
// and carry on, so only the decoder itself can tell.
class BandDecoder {
 public:
  virtual ~BandDecoder() = default;
  BandDecoder(const BandDecoder&) = delete;
  BandDecoder& operator=(const BandDecoder&) = delete;

  virtual int width() const = 0;
  virtual int height() const = 0;
  int rowsDone() const { return rowsDone_; }

  // The next `rows` rows (fewer at the bottom of the picture), valid until the next call. An
  // empty view once every row is out or when the data cannot be decoded.
  PixelView next(int rows);
  // Decodes the next `rows` rows into the caller's memory, rows `stride` pixels apart.
  bool decodeInto(uint32_t* first, std::ptrdiff_t stride, int rows);

  // After the last row: whether every row came from real data and nothing failed.
  bool complete() const { return rowsDone_ == height() && !failed_ && dataWhole(); }

 protected:
  BandDecoder() = default;
  // The rows below those done so far, `rows` of them, all inside the picture.
  virtual bool readRows(uint32_t* first, std::ptrdiff_t stride, int rows) = 0;
  // After every row was read: whether nothing the rows came from was missing or broken.
  virtual bool dataWhole() const = 0;

 private:
  int rowsDone_ = 0;
  bool failed_ = false;
  std::vector<uint32_t> band_;
};

// What an interlaced picture read in bands may keep of the rows it decoded: each pass covers
// the whole picture, so every group of rows that fits reads the file once more, and bands at
// least this large are read straight into the caller's memory.
constexpr std::size_t InterlacedWindowBytes = std::size_t{12} << 20;

// An opened picture whose header was read, or why it is refused.
struct OpenedPicture {
  std::unique_ptr<BandDecoder> decoder;
  PictureRefusal refusal = PictureRefusal::None;
};

// Tells the kind of picture by its first bytes and opens it with the decoder of that kind.
// Refused without decoding when it is of no kind the program takes, and from its header when
// it is broken there or too large.
// `interlacedWindowBytes` bounds what an interlaced picture read in bands keeps of its rows (see
// InterlacedWindowBytes); a test makes it small to read a small picture in several groups.
OpenedPicture openPicture(const PictureBytes& bytes,
                          std::size_t interlacedWindowBytes = InterlacedWindowBytes);
OpenedPicture openPictureFile(const std::string& path);

}  // namespace zenbrio
