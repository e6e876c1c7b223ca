#include "core/picture/picture_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace zenbrio {
namespace {

TEST(PictureKind, ToldByTheFirstBytesAlone) {
  using namespace std::string_literals;
  const struct {
    std::string first;
    PictureKind kind;
  } cases[] = {
      {"\x89PNG\r\n\x1a\n"s, PictureKind::Png},
      {"\x89PNG\r\n\x1a"s, PictureKind::Unknown},  // the signature cut short
      {"\xFF\xD8\xFF\xE0"s, PictureKind::Jpeg},
      {"\xFF\xD8\x00"s, PictureKind::Unknown},
      {"GIF87a"s, PictureKind::Gif},
      {"GIF89a"s, PictureKind::Gif},
      {"GIF8"s, PictureKind::Unknown},
      {"BM\x36\x0c"s, PictureKind::Bmp},
      {"#define x_width 37\n"s, PictureKind::Unknown},  // XBM
      {"P6\n37 23\n"s, PictureKind::Unknown},           // PPM
      {"\0\0\1\0\1\0"s, PictureKind::Unknown},          // ICO
      {"/* XPM */"s, PictureKind::Unknown},
      {""s, PictureKind::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(pictureKindOf(c.first), c.kind) << c.first;
}

// Cut off before its kind shows, a picture is still the start of one; other bytes are not.
TEST(PictureKind, TheFirstBytesOfAPictureCutShort) {
  using namespace std::string_literals;
  for (const std::string& cut : {""s, "\x89PN"s, "\xFF\xD8"s, "GIF8"s, "B"s})
    EXPECT_TRUE(mayBeginPicture(cut)) << cut;
  for (const std::string& other : {"\xFF\xD8\x00"s, "RIFF"s, "P6"s, "GIF90"s, "BM\x36\x0c"s})
    EXPECT_FALSE(mayBeginPicture(other)) << other;
}

}  // namespace
}  // namespace zenbrio
