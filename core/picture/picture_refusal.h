#pragma once

#include <cstdint>

namespace zenbrio {

// Pictures whose 32-bit pixels take more than this many megabytes are refused as too large.
constexpr int PictureLimitMegabytes = 1024;
bool pictureTooLarge(int64_t width, int64_t height);

// Why a picture file was not taken, and the message box that tells the user: it is of no kind
// the program takes (BMP, JPEG, GIF, PNG), it cannot be read or is broken, it is too large, or
// it is a video, which only the command converts.
enum class PictureRefusal { None, UnknownKind, Unreadable, TooLarge, Video };
struct RefusalMessage {
  const char* text;
  const char* title;
};
RefusalMessage refusalMessage(PictureRefusal refusal);

}  // namespace zenbrio
