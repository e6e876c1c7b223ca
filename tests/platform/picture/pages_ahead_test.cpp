#include "platform/picture/pages_ahead.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/picture/band_decoder.h"
#include "platform/picture/picture_decoder.h"

namespace zenbrio {
namespace {

// A block that starts and ends inside pages, written by the caller while its pages are
// mapped: every byte, and those around the block, is as the caller left it.
TEST(PagesAhead, LeavesWhatTheCallerWritesAndWhatLiesAround) {
  constexpr std::size_t Bytes = (std::size_t{12} << 20) + 1234;
  std::vector<unsigned char> memory(Bytes + 200, 0xA5);
  unsigned char* block = memory.data() + 100;
  {
    const PagesAhead mapping(block, Bytes);
    for (std::size_t i = 0; i < Bytes; ++i) block[i] = static_cast<unsigned char>(i * 7 % 251);
  }
  for (std::size_t i = 0; i < 100; ++i) ASSERT_EQ(memory[i], 0xA5) << i;
  for (std::size_t i = 0; i < Bytes; ++i)
    ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7 % 251)) << i;
  for (std::size_t i = 100 + Bytes; i < memory.size(); ++i) ASSERT_EQ(memory[i], 0xA5) << i;
}

// A picture large enough to have its pages mapped ahead decodes whole to the pixels that the
// band decoder gives.
TEST(PagesAhead, LargePictureDecodesAsInBands) {
  QImage made(2000, 1500, QImage::Format_RGB32);
  for (int y = 0; y < made.height(); ++y)
    for (int x = 0; x < made.width(); ++x)
      made.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) & 255));
  ASSERT_TRUE(made.save(QStringLiteral("large.jpg"), "JPEG", 90));
  const QImage whole = decodePicture(QStringLiteral("large.jpg"));
  ASSERT_EQ(whole.size(), made.size());
  OpenedPicture opened = openPictureFile("large.jpg");
  ASSERT_TRUE(opened.decoder);
  for (int y = 0; y < whole.height(); ++y) {
    const PixelView row = opened.decoder->next(1);
    ASSERT_EQ(row.height, 1);
    const auto* shown = reinterpret_cast<const uint32_t*>(whole.constScanLine(y));
    ASSERT_TRUE(std::equal(row.pixels, row.pixels + row.width, shown)) << "row " << y;
  }
}

}  // namespace
}  // namespace zenbrio
