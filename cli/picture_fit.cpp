/*
 * Chooses the refusal text for a picture the command cannot use. refusalText serves pictures their
 * decoder turned down, while fitRefusal judges the size and target of a decoded one.
 */
#include "cli/picture_fit.h"

#include "core/grid/char_grid.h"
#include "core/picture/picture_intake.h"
#include "core/picture/picture_refusal.h"

namespace zenbrio::cli {

const char* unreadableText() {
  return refusalMessage(PictureRefusal::Unreadable).text;
}

std::string refusalText(PictureRefusal refusal) {
  if (refusal == PictureRefusal::UnknownKind) return unreadableText();
  return refusalMessage(refusal).text;
}

std::optional<std::string> fitRefusal(int width, int height, int target) {
  if (pictureTooLarge(width, height)) return refusalMessage(PictureRefusal::TooLarge).text;
  const PictureFit fit = judgePicture(width, height);
  if (fit != PictureFit::Usable) return pictureFitText(fit);
  // The target is weighed only once the size itself is usable. For a picture 100 wide, 100 passes
  // here and 101 is refused.
  if (target > width)
    return std::to_string(target) + " characters per line do not fit a picture " +
           std::to_string(width) + " pixels wide";
  // Only a tall picture keeps a grid of a valid target from fitting.
  if (!isValidTarget(target, width, height)) return pictureFitText(PictureFit::TooTall);
  return {};
}

}  // namespace zenbrio::cli
