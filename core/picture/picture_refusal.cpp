#include "core/picture/picture_refusal.h"

#include <algorithm>
#include <climits>

namespace zenbrio {

bool pictureTooLarge(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return false;
  // Sides of up to 31 bits each: the product cannot overflow.
  const uint64_t bytes = uint64_t{4} * static_cast<uint64_t>(std::min<int64_t>(width, INT32_MAX)) *
                         static_cast<uint64_t>(std::min<int64_t>(height, INT32_MAX));
  return bytes > (uint64_t{PictureLimitMegabytes} << 20);
}

RefusalMessage refusalMessage(PictureRefusal refusal) {
  if (refusal == PictureRefusal::TooLarge)
    return {.text = "画像が大きすぎるため、使用できません", .title = "画像サイズ確認"};
  return {.text = "画像ファイルを読み込めません", .title = "ファイル確認"};
}

}  // namespace zenbrio
