#include "cli/picture_refusal.h"

#include "core/char_grid.h"
#include "core/picture_intake.h"

namespace zenbrio::cli {

std::optional<std::string> sizeRefusal(int width, int height, int target) {
  switch (judgePicture(width, height)) {
    case PictureFit::Usable:
      break;
    case PictureFit::TooNarrow:
      return "画像の幅が10ピクセル未満のため、使用できません";
    case PictureFit::TooTall:
      return "画像の高さが大きすぎるため、使用できません";
    case PictureFit::TooWide:
      return "画像の幅が大きすぎるため、使用できません";
  }
  if (target > width)
    return std::to_string(target) + " characters per line do not fit a picture " +
           std::to_string(width) + " pixels wide";
  // Only a tall picture keeps a grid of a valid target from fitting.
  if (!isValidTarget(target, width, height)) return "画像の高さが大きすぎるため、使用できません";
  return {};
}

}  // namespace zenbrio::cli
