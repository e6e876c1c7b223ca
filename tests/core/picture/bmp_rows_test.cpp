#include "core/picture/bmp_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zenbrio {
namespace {

constexpr uint32_t Colours[] = {0xFF102030, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};

// An eight-bit run-length BMP of `width` x `height` (negative: stored from the top) with the
// four colours above and `runs` as its data.
std::string runLengthBmp(int width, int height, const std::string& runs) {
  std::string bytes(14 + 40 + 16, '\0');
  const auto put = [&bytes](std::size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(10, 14 + 40 + 16, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(width), 4);
  put(22, static_cast<uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 8, 2);
  put(30, 1, 4);
  put(46, 4, 4);
  for (int i = 0; i < 4; ++i) put(54 + 4 * i, Colours[i] & 0xFFFFFF, 4);
  return bytes + runs;
}

BmpRows rowsOf(const std::string& bytes) {
  return BmpRows(bytes.size(), [bytes](uint64_t offset, unsigned char* to, std::size_t count) {
    if (offset >= bytes.size()) return std::size_t{0};
    const std::size_t got = std::min<std::size_t>(count, bytes.size() - offset);
    std::memcpy(to, bytes.data() + offset, got);
    return got;
  });
}

std::vector<uint32_t> pixelsOf(BmpRows& rows) {
  std::vector<uint32_t> pixels(static_cast<std::size_t>(rows.width() * rows.height()));
  // From the bottom up, the order the file holds them in: any order must do.
  for (int y = rows.height() - 1; y >= 0; --y)
    EXPECT_TRUE(rows.readRow(y, &pixels[static_cast<std::size_t>(y * rows.width())])) << y;
  return pixels;
}

TEST(BmpRows, RunsJumpsAndEarlyLineEndsLandWhereTheyBelong) {
  using namespace std::string_literals;
  // Stored from the bottom: a run of 2 and a literal of 3 (padded), an early end of line, a
  // jump of 1 right and 1 up past the third row, a run of 1, the end of the picture.
  const std::string runs = "\x02\x01"s + "\x00\x03\x02\x03\x00\x00"s + "\x00\x00"s +
                           "\x00\x02\x01\x02"s + "\x01\x02"s + "\x00\x01"s;
  BmpRows rows = rowsOf(runLengthBmp(5, 4, runs));
  ASSERT_TRUE(rows.ok());
  const uint32_t o = Colours[0], r = Colours[1], g = Colours[2], b = Colours[3];
  const std::vector<uint32_t> expected = {o, g, o, o, o,   // the row reached by the jump
                                          o, o, o, o, o,   // the row the jump passes over
                                          o, o, o, o, o,   // ended at once
                                          r, r, g, b, o};  // the first row stored
  EXPECT_EQ(pixelsOf(rows), expected);
}

TEST(BmpRows, RunLengthDataThatLeavesThePictureIsRefused) {
  using namespace std::string_literals;
  for (const std::string& runs : {"\x06\x01\x00\x01"s,  // a run past the row's end
                                  "\x00\x06\x01\x01\x01\x01\x01\x01\x00\x01"s,  // literals
                                  "\x00\x02\x06\x00\x00\x01"s,          // a jump past the right
                                  "\x00\x02\x00\x05\x00\x01"s,          // a jump past the top
                                  "\x00\x00\x00\x02\x00\x03\x00\x01"s,  // to just above it
                                  "\x02\x01"s})                         // no end
    EXPECT_FALSE(rowsOf(runLengthBmp(5, 4, runs)).ok());
}

TEST(BmpRows, HeadersQtsReaderRefusesAreRefused) {
  const std::string good = runLengthBmp(5, 4, std::string("\x00\x01", 2));
  ASSERT_TRUE(rowsOf(good).ok());
  const struct {
    std::size_t at;
    char value;
  } changes[] = {{14, 52},  // a header size of no known kind
                 {26, 2},   // two planes
                 {28, 7},   // seven bits a pixel
                 {30, 2},   // four-bit runs in eight-bit pixels
                 {47, 1}};  // 260 colours
  for (const auto& change : changes) {
    std::string bytes = good;
    bytes[change.at] = change.value;
    EXPECT_FALSE(rowsOf(bytes).ok()) << "byte " << change.at;
  }
}

}  // namespace
}  // namespace zenbrio
