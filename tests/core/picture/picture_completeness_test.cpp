#include "core/picture/picture_completeness.h"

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

TEST(PictureCompleteness, WholePicturesPassAndCutOffOnesDoNot) {
  const struct {
    const char* name;
    bool complete;
  } cases[] = {
      {"picture.bmp", true},
      {"paletted.bmp", true},
      {"narrow.bmp", true},
      {"top_down.bmp", true},
      {"rle.bmp", true},
      {"rle_literal.bmp", true},
      {"animated.gif", true},
      {"transparent.gif", true},
      {"truncated.bmp", false},
      {"rle_cut.bmp", false},
      {"truncated.gif", false},
      // Left to their decoders.
      {"notapicture.gif", true},
      {"truncated.jpg", true},
      {"photo.png", true},
  };
  for (const auto& c : cases) {
    const std::string bytes = fixture(c.name);
    ASSERT_FALSE(bytes.empty()) << c.name;
    EXPECT_EQ(pictureDataComplete(bytes), c.complete) << c.name;
  }
}

TEST(PictureCompleteness, EveryCutOfASmallPictureIsIncomplete) {
  const struct {
    const char* name;
    std::size_t unneededTail;  // a GIF's trailer byte follows the picture's data
  } pictures[] = {{"picture.bmp", 0},
                  {"top_down.bmp", 0},
                  {"rle.bmp", 0},
                  {"rle_literal.bmp", 0},
                  {"transparent.gif", 1}};
  for (const auto& [name, tail] : pictures) {
    const std::string bytes = fixture(name);
    // From the format's signature on; shorter bytes are nobody's picture.
    for (std::size_t length = 4; length < bytes.size() - tail; ++length)
      EXPECT_FALSE(pictureDataComplete(bytes.substr(0, length))) << name << " cut at " << length;
  }
}

// Rows are padded to four bytes: a file cut inside the last row's padding holds every pixel, and
// is still incomplete.
TEST(PictureCompleteness, ACutInsideTheLastRowsPaddingIsIncomplete) {
  const struct {
    const char* name;
    std::size_t padding;
  } pictures[] = {{"narrow.bmp", 1},     // 9 pixels of 24 bits: 27 bytes of 28
                  {"bmp_4bit.bmp", 1},   // 37 of 4 bits: 19 of 20
                  {"bmp_1bit.bmp", 3}};  // 37 of 1 bit: 5 of 8
  for (const auto& [name, padding] : pictures) {
    const std::string bytes = fixture(name);
    ASSERT_TRUE(pictureDataComplete(bytes)) << name;
    for (std::size_t cut = 1; cut <= padding; ++cut)
      EXPECT_FALSE(pictureDataComplete(bytes.substr(0, bytes.size() - cut)))
          << name << " less " << cut;
  }
}

TEST(PictureCompleteness, HeadersThatPromiseMoreThanTheFileHoldsAreIncomplete) {
  std::string bmp = fixture("picture.bmp");
  bmp[10] = '\xFF';  // pixel data said to start past the end
  std::string gif = fixture("transparent.gif");
  gif[10] = '\x87';  // a colour table of 256 entries that is not there
  for (const std::string& bytes : {bmp, gif}) EXPECT_FALSE(pictureDataComplete(bytes));
}

}  // namespace
}  // namespace zenbrio
