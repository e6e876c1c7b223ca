// Writes a picture's pixels as the program decodes them, in the browser's RGBA order after a
// width and a height (32-bit little-endian), so that the module can be given them under node.
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/picture/picture_decoder.h"

int main(int argc, char** argv) {
  if (argc != 2) return std::fprintf(stderr, "usage: %s PICTURE\n", argv[0]), 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const zenbrio::PictureFile file = zenbrio::readPictureFile(QString::fromLocal8Bit(argv[1]));
  if (file.refusal != zenbrio::PictureRefusal::None) return 1;
  const zenbrio::PixelView view = zenbrio::pixelViewOf(file.picture);
  const uint32_t size[2] = {static_cast<uint32_t>(view.width), static_cast<uint32_t>(view.height)};
  std::vector<unsigned char> bytes(reinterpret_cast<const unsigned char*>(size),
                                   reinterpret_cast<const unsigned char*>(size + 2));
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x) {
      const uint32_t pixel = view.at(x, y);
      bytes.insert(bytes.end(), {static_cast<unsigned char>(zenbrio::redOf(pixel)),
                                 static_cast<unsigned char>(zenbrio::greenOf(pixel)),
                                 static_cast<unsigned char>(zenbrio::blueOf(pixel)), 255});
    }
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 1;
}
