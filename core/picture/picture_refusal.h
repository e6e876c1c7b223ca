#pragma once

#include <cstdint>

namespace zenbrio {

// Pictures whose 32-bit pixels take more than this many megabytes are refused as too large.
constexpr int PictureLimitMegabytes = 1024;
bool pictureTooLarge(int64_t width, int64_t height);

// Why a picture file was not taken, and the message box that tells the user.
enum class PictureRefusal { None, Unreadable, TooLarge };
struct RefusalMessage {
  const char* text;
  const char* title;
};
RefusalMessage refusalMessage(PictureRefusal refusal);

}  // namespace zenbrio
