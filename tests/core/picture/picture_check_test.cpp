#include "core/picture/picture_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace zenbrio {
namespace {

std::string fixture(const char* name) {
  std::ifstream in(std::string(ZENBRIO_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string littleEndian(uint32_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// An eight-bit run-length BMP of 4 x 2 pixels, two colours, with the runs given.
std::string runLengthBmp(const std::string& runs) {
  const std::string table = littleEndian(0x000000, 4) + littleEndian(0xFFFFFF, 4);
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(table.size());
  return "BM" + littleEndian(offset + static_cast<uint32_t>(runs.size()), 4) + littleEndian(0, 4) +
         littleEndian(offset, 4) + littleEndian(40, 4) + littleEndian(4, 4) + littleEndian(2, 4) +
         littleEndian(1, 2) + littleEndian(8, 2) + littleEndian(1, 4) +
         littleEndian(static_cast<uint32_t>(runs.size()), 4) + littleEndian(0, 4) +
         littleEndian(0, 4) + littleEndian(2, 4) + littleEndian(0, 4) + table + runs;
}

TEST(PictureCheck, WholePicturesOfEveryKindPassWithTheirSize) {
  const struct {
    const char* name;
    int64_t width, height;
  } cases[] = {
      {"picture.bmp", 40, 30},
      {"rle.bmp", 0, 0},
      {"animated.gif", 20, 20},
      {"photo.png", 20, 20},
      {"png_interlaced.png", 0, 0},
      {"jpeg_420.jpg", 61, 41},
      {"jpeg_progressive.jpg", 61, 41},
      {"jpeg_arith.jpg", 61, 41},
      {"jpeg_arith_progressive.jpg", 61, 41},
      {"jpeg_exif.jpg", 160, 107},
      {"jpeg_restart.jpg", 61, 41},
      {"cat.jpg", 451, 300},
  };
  for (const auto& c : cases) {
    const PictureCheck check = checkPicture(fixture(c.name));
    EXPECT_EQ(check.refusal, PictureRefusal::None) << c.name;
    EXPECT_GT(check.width, 0) << c.name;
    EXPECT_GT(check.height, 0) << c.name;
    if (c.width > 0) {
      EXPECT_EQ(check.width, c.width) << c.name;
      EXPECT_EQ(check.height, c.height) << c.name;
    }
  }
}

// Every cut from the bytes that tell the kind on; a GIF's trailer byte follows its data.
TEST(PictureCheck, EveryCutIsRefused) {
  const struct {
    const char* name;
    std::size_t unneededTail;
  } cases[] = {{"jpeg_420.jpg", 0},    {"jpeg_progressive.jpg", 0},
               {"jpeg_arith.jpg", 0},  {"jpeg_exif.jpg", 0},
               {"photo.png", 0},       {"png_interlaced.png", 0},
               {"transparent.gif", 1}, {"rle.bmp", 0},
               {"picture.bmp", 0}};
  for (const auto& c : cases) {
    const std::string bytes = fixture(c.name);
    ASSERT_FALSE(bytes.empty()) << c.name;
    for (std::size_t size = 8; size < bytes.size() - c.unneededTail; ++size)
      ASSERT_EQ(checkPicture(bytes.substr(0, size)).refusal, PictureRefusal::Unreadable)
          << c.name << " cut to " << size;
  }
}

TEST(PictureCheck, BrokenAndHugeFilesAreRefused) {
  const struct {
    std::string bytes;
    PictureRefusal refusal;
  } cases[] = {
      {fixture("png_bad_checksum.png"), PictureRefusal::Unreadable},
      {fixture("png_no_end.png"), PictureRefusal::Unreadable},
      {fixture("exif_cut_50.jpg"), PictureRefusal::Unreadable},
      {fixture("notapicture.gif"), PictureRefusal::UnknownKind},
      {fixture("not_ppm.tif"), PictureRefusal::UnknownKind},
      // Runs that stay inside the rows, and a run of six pixels in a row of four.
      {runLengthBmp(std::string("\4\1\0\0\4\0\0\1", 8)), PictureRefusal::None},
      {runLengthBmp(std::string("\6\1\0\0\4\0\0\1", 8)), PictureRefusal::Unreadable},
  };
  for (const auto& c : cases) EXPECT_EQ(checkPicture(c.bytes).refusal, c.refusal);
  // A screen far larger than its frame is not believed, as the program decodes it; the room a
  // decoder of the screen would take is told all the same.
  const PictureCheck screen = checkPicture(fixture("gif_huge_screen.gif"));
  EXPECT_EQ(screen.refusal, PictureRefusal::None);
  EXPECT_EQ(screen.width, 1);
  EXPECT_EQ(screen.declaredWidth, 16000);
}

}  // namespace
}  // namespace zenbrio
