/*
 * Tests the check that a picture's bytes are all there, on whole, cut-off and damaged fixture
 * files. One test compares answers with a table; the other cuts small pictures at successive
 * lengths and expects each cut to be refused.
 */
#include "core/picture_completeness.h"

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
      {"picture.bmp", true},    {"paletted.bmp", true},    {"narrow.bmp", true},
      {"picture.jpg", true},    {"grey.jpg", true},        {"PHOTO.JPG", true},
      {"cat.jpg", true},        {"animated.gif", true},    {"transparent.gif", true},
      {"truncated.bmp", false}, {"truncated.jpg", false},  {"truncated.gif", false},
      {"damaged.jpg", false},   {"notapicture.gif", true},  // left to the decoder
  };
  for (const auto& c : cases) {
    const std::string bytes = fixture(c.name);
    // A fixture that cannot be opened reads as an empty string, so this stops the test before a
    // missing file is judged.
    ASSERT_FALSE(bytes.empty()) << c.name;
    EXPECT_EQ(pictureDataComplete(bytes), c.complete) << c.name;
  }
}

TEST(PictureCompleteness, EveryCutOfASmallPictureIsIncomplete) {
  const struct {
    const char* name;
    std::size_t unneededTail;  // a GIF's trailer byte follows the picture's data
  } pictures[] = {{"picture.bmp", 0}, {"picture.jpg", 0}, {"transparent.gif", 1}};
  // A tail of 1 makes the longest GIF cut two bytes short of the file, since losing the trailer
  // alone leaves the picture's data whole.
  for (const auto& [name, tail] : pictures) {
    const std::string bytes = fixture(name);
    // From the format's signature on; shorter bytes are nobody's picture.
    for (std::size_t length = 4; length < bytes.size() - tail; ++length)
      EXPECT_FALSE(pictureDataComplete(bytes.substr(0, length))) << name << " cut at " << length;
  }
}

}  // namespace
}  // namespace zenbrio
