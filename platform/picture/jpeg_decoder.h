#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/picture/pixel_view.h"

namespace zenbrio {

class RegularFile;

// Whether an open file begins with the start-of-image marker (FF D8), by which Qt's readers
// tell a JPEG too: every such file goes to the decoder below and to no other.
bool startsAsJpeg(RegularFile& file);

// Decodes a JPEG file band by band into 32-bit colour values 0xFFRRGGBB, reading the file in
// pieces (only an ordinary file is opened). It tells at the end whether every pixel row came
// from the file's own data: decoders fill a cut-off file with grey and carry on, and a
// thumbnail embedded in the metadata is never decoded, so only the decoder itself can tell.
class JpegBandDecoder {
 public:
  // Opens the file and reads its header; `isOpen()` is false when either fails.
  explicit JpegBandDecoder(const std::string& path);
  ~JpegBandDecoder();
  JpegBandDecoder(const JpegBandDecoder&) = delete;
  JpegBandDecoder& operator=(const JpegBandDecoder&) = delete;

  bool isOpen() const;
  int width() const;
  int height() const;
  // The rows decoded so far.
  int rowsDone() const;

  // The next `rows` rows (fewer at the bottom of the picture), valid until the next call. An
  // empty view once every row is out or when the data cannot be decoded.
  PixelView next(int rows);
  // Decodes the next `rows` rows into the caller's memory, rows `stride` pixels apart.
  bool decodeInto(uint32_t* first, std::ptrdiff_t stride, int rows);

  // After the last row: whether every row came from real data and nothing failed.
  bool complete() const;

 private:
  struct Decoder;
  std::unique_ptr<Decoder> decoder_;
  std::vector<uint32_t> band_;
};

}  // namespace zenbrio
