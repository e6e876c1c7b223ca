// Pictures decoded from a stream read once, as standard input is: the pixels and refusals of
// their files, and what the stream still holds behind the decoder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>

#include <QImage>
#include <random>

#include "platform/files/whole_file.h"
#include "platform/picture/band_decoder.h"
#include "support/noise_gif.h"

namespace zenbrio {
namespace {

// Larger than the pieces a stream is read in, so that a decoder reading in order passes some.
constexpr int Side = 500;

QImage noise() {
  QImage picture(Side, Side, QImage::Format_RGB32);
  std::mt19937 random(7);
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x) picture.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFF));
  return picture;
}

// An interlaced PNG of red, green, blue and alpha, one side odd, the other even.
std::string writeInterlacedPng(const char* name) {
  constexpr int Width = Side + 1, Height = Side - 1;
  std::FILE* file = std::fopen(name, "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, Width, Height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::mt19937 random(5);
  std::vector<png_byte> pixels(std::size_t{4} * Width * Height);
  for (png_byte& byte : pixels) byte = static_cast<png_byte>(random());
  std::vector<png_bytep> rows(Height);
  for (int y = 0; y < Height; ++y) rows[y] = &pixels[std::size_t{4} * Width * y];
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return name;
}

std::string savedAs(const char* name, const char* format) {
  EXPECT_TRUE(noise().save(QString::fromLatin1(name), format, 100));
  return name;
}

struct Decoded {
  PictureRefusal refusal = PictureRefusal::None;
  std::vector<uint32_t> pixels;
  bool complete = false;
  // A file is refused when it is opened or when its last row shows data missing: the command
  // tells both alike.
  PictureRefusal verdict() const {
    return refusal == PictureRefusal::None && !complete ? PictureRefusal::Unreadable : refusal;
  }
};

Decoded decodeInBands(const PictureBytes& bytes) {
  OpenedPicture opened = openPicture(bytes);
  if (!opened.decoder) return {.refusal = opened.refusal, .pixels = {}, .complete = false};
  Decoded decoded;
  for (PixelView rows = opened.decoder->next(7); rows.height > 0; rows = opened.decoder->next(7))
    for (int y = 0; y < rows.height; ++y)
      for (int x = 0; x < rows.width; ++x) decoded.pixels.push_back(rows.at(x, y));
  decoded.complete = opened.decoder->complete();
  return decoded;
}

// The file's bytes as a stream read once; `decoded` gets what is made of them.
bool streamHeldItsStart(const std::string& path, Decoded& decoded) {
  const int descriptor = ::open(path.c_str(), O_RDONLY);
  EXPECT_GE(descriptor, 0);
  const PictureBytes stream = PictureBytes::ofStream(descriptor, uint64_t{1} << 30, true);
  decoded = decodeInBands(stream);
  unsigned char first = 0;
  const bool held = stream.readAt(0, &first, 1) == 1;
  ::close(descriptor);
  return held;
}

TEST(StreamedDecoding, AStreamReadOnceDecodesAsItsFileAndLetsGoOfWhatItRead) {
  const struct {
    std::string path;
    // Decoded as the bytes come, or held: the rows of a BMP are stored from the bottom.
    bool inOrder;
  } cases[] = {
      {savedAs("noise.png", "PNG"), true},
      {writeInterlacedPng("interlaced.png"), true},
      {savedAs("noise.jpg", "JPEG"), true},
      {test::writeNoiseGif("noise.gif", Side, false), true},
      {test::writeNoiseGif("interlaced.gif", Side, true), true},
      {savedAs("noise.bmp", "BMP"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string whole;
    ASSERT_TRUE(readWholeFile(c.path, whole));
    ASSERT_GT(whole.size(), std::size_t{128} << 10);
    const Decoded file = decodeInBands(PictureBytes::ofFile(c.path));
    ASSERT_TRUE(file.complete);
    Decoded streamed;
    EXPECT_EQ(streamHeldItsStart(c.path, streamed), !c.inOrder);
    EXPECT_TRUE(streamed.complete);
    EXPECT_EQ(streamed.pixels, file.pixels);
    // Cut in its data, or of its last bytes: refused as the file is.
    for (const std::size_t keep : {whole.size() / 2, whole.size() - 1}) {
      SCOPED_TRACE(keep);
      ASSERT_TRUE(writeWholeFile("cut", whole.substr(0, keep)));
      const Decoded cutFile = decodeInBands(PictureBytes::ofFile("cut"));
      Decoded cutStream;
      streamHeldItsStart("cut", cutStream);
      EXPECT_EQ(cutStream.verdict(), cutFile.verdict());
      if (cutFile.verdict() == PictureRefusal::None) {
        EXPECT_EQ(cutStream.pixels, cutFile.pixels);
      }
    }
  }
}

}  // namespace
}  // namespace zenbrio
