/*
 * Judges from a picture's size alone whether it is too large, and picks the Japanese text and
 * title of the message box for a refused file.
 */
#include "core/picture/picture_refusal.h"

#include <algorithm>
#include <climits>

#include "core/refusal/refusal.h"

namespace zenbrio {

bool pictureTooLarge(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return false;
  // Sides of up to 31 bits each: the product cannot overflow.
  const uint64_t bytes = uint64_t{4} * static_cast<uint64_t>(std::min<int64_t>(width, INT32_MAX)) *
                         static_cast<uint64_t>(std::min<int64_t>(height, INT32_MAX));
  // The limit is 2^30 bytes at four per pixel: 16384 x 16384 just passes, 16385 x 16384 is
  // refused.
  return bytes > (uint64_t{PictureLimitMegabytes} << 20);
}

RefusalMessage refusalMessage(PictureRefusal refusal) {
  if (refusal == PictureRefusal::TooLarge)
    return {.text = refusalTexts(Refusal::TooLarge).japanese, .title = "画像サイズ確認"};
  if (refusal == PictureRefusal::Video)
    return {.text = refusalTexts(Refusal::VideoOnlyInCommand).japanese, .title = "ファイル確認"};
  // UnknownKind gets this text too.
  return {.text = refusalTexts(Refusal::Unreadable).japanese, .title = "ファイル確認"};
}

}  // namespace zenbrio
