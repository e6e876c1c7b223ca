#pragma once

#include <cstdint>

namespace zenbrio {

// Pictures whose 32-bit pixels take more than this many megabytes are refused as too large.
constexpr int PictureLimitMegabytes = 1024;
bool pictureTooLarge(int64_t width, int64_t height);

// Why a picture file was not taken, and the message box that tells the user: it is of no kind
// the program takes (BMP, JPEG, GIF, PNG), it cannot be read or is broken, or it is too large.
enum class PictureRefusal { None, UnknownKind, Unreadable, TooLarge };
struct RefusalMessage {
  const char* text;
  const char* title;
};
RefusalMessage refusalMessage(PictureRefusal refusal);

}  // namespace zenbrio
