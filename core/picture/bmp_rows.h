#pragma once

#include <cstdint>
#include <vector>

#include "core/picture/picture_completeness.h"

namespace zenbrio {

// The pixel rows of a BMP file, read on demand in any order by the offsets its header gives,
// as 32-bit colour values 0xFFRRGGBB (transparent parts laid on white). Everything Qt's reader
// takes is read with Qt's colours: 1, 4 and 8 bits through the colour table, 16, 24 and 32 bits
// through their masks, and run-length data of 4 and 8 bits. Run-length data that would write
// outside the picture is refused as broken rather than clipped.
class BmpRows {
 public:
  // Reads the header and, for run-length data, walks the runs once to find where each row's
  // runs begin: that lets the rows come out from the top while the file stores them from the
  // bottom, without holding the picture.
  BmpRows(uint64_t size, ReadAt read);

  bool ok() const { return ok_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Row `y` counted from the top; false when its data cannot be read.
  bool readRow(int y, uint32_t* out);

 private:
  struct Channel {
    uint32_t mask = 0, shift = 0, scale = 0;
    unsigned of(uint32_t value) const;
  };
  // Where a row's run-length data begins and at which column; rows that no run reaches are
  // left in the first colour of the table.
  struct RowStart {
    uint64_t offset = 0;
    int x = 0;
    bool reached = false;
  };

  bool readHeader();
  bool readMasks(uint64_t at, uint32_t alphaMask);
  bool readColourTable(uint64_t at, uint32_t used, bool threeBytes);
  bool walkRuns();
  bool readStoredRow(int stored, uint32_t* out);
  bool readRunRow(int stored, uint32_t* out);
  uint32_t indexColour(unsigned index) const;
  uint32_t maskedColour(uint32_t value) const;
  unsigned byteAt(uint64_t offset);
  uint32_t littleEndian(uint64_t offset, int bytes);

  ReadAt read_;
  bool ok_ = false;
  bool truncated_ = false;
  int width_ = 0;
  int height_ = 0;
  bool topDown_ = false;
  unsigned bits_ = 0;
  uint32_t compression_ = 0;
  uint64_t dataStart_ = 0;
  uint64_t stride_ = 0;
  bool alpha_ = false;
  Channel red_, green_, blue_, alphaChannel_;
  std::vector<uint32_t> colours_;
  std::vector<RowStart> rowStarts_;
  std::vector<unsigned char> row_;
};

}  // namespace zenbrio
