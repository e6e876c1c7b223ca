#pragma once

#include <gif_lib.h>

#include <random>
#include <string>
#include <vector>

namespace zenbrio::test {

// A GIF of `side` x `side` random grey levels, its lines stored interlaced or in order: it hardly
// compresses, so its file is about as large as its pixels. Its name.
inline std::string writeNoiseGif(const char* name, int side, bool interlaced) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(name, false, &error);
  ColorMapObject* map = GifMakeMapObject(256, nullptr);
  for (int i = 0; i < 256; ++i)
    map->Colors[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(i),
                      static_cast<GifByteType>(i)};
  EGifPutScreenDesc(gif, side, side, 8, 0, map);
  EGifPutImageDesc(gif, 0, 0, side, side, interlaced, nullptr);
  std::mt19937 random(3);
  std::vector<GifPixelType> line(static_cast<std::size_t>(side));
  for (int y = 0; y < side; ++y) {
    for (GifPixelType& index : line) index = static_cast<GifPixelType>(random());
    EGifPutLine(gif, line.data(), side);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return name;
}

}  // namespace zenbrio::test
