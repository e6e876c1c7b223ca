#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace zenbrio {

// Reads up to `count` bytes from `offset` of a picture into `to`: how many it got.
using ReadAt = std::function<std::size_t(uint64_t offset, unsigned char* to, std::size_t count)>;

// What a BMP or GIF file's own structure tells before it is decoded, walked by the sizes it
// gives. Picture decoders fill what a cut-off file lacks and report success, so a truncated file
// is told apart here; and they need read no further than the end of the first picture's data.
// Files of other kinds are left to their decoders: complete, ending where the file does, size
// unknown.
struct PictureLayout {
  bool complete = true;
  uint64_t end = 0;
  // The pixels the decoder will need, 0 when unknown.
  int64_t width = 0;
  int64_t height = 0;
  // Of a GIF: its logical screen, and where its first frame lies on it.
  int64_t screenWidth = 0, screenHeight = 0;
  int64_t frameLeft = 0, frameTop = 0, frameWidth = 0, frameHeight = 0;
  bool frameInterlaced = false;
};
PictureLayout pictureLayout(uint64_t size, const ReadAt& read);

// The same of a GIF whose length is not known yet, such as a stream read once, up to where its
// first frame's image data begins: the sizes are those pictureLayout finds, and `complete` says
// only that the bytes before that data are all there. The data itself is the decoder's to find
// whole as it reads it.
PictureLayout gifHeaderLayout(const ReadAt& read);

// Whether the bytes of a file hold all the data of its (first) picture.
bool pictureDataComplete(std::string_view bytes);

}  // namespace zenbrio
