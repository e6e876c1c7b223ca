#include "core/picture/picture_intake.h"

#include "core/refusal/refusal.h"

namespace zenbrio {

namespace {

constexpr char Separator = '/';
// Every picture is first shown at this many characters per line.
constexpr int FirstTarget = 10;
constexpr int MinWidth = 10;

}  // namespace

// A path that ends in the separator gives an empty name.
std::string pictureName(std::string_view path) {
  const std::size_t last = path.rfind(Separator);
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

PictureFit judgePicture(int width, int height) {
  // Tested before any grid is tried, so a width of 9 or less is too narrow whatever the height.
  if (width < MinWidth) return PictureFit::TooNarrow;
  if (charGridFor(FirstTarget, width, height)) return PictureFit::Usable;
  // Without its height, only the width can keep the grid from fitting.
  return charGridFor(FirstTarget, width, 0) ? PictureFit::TooTall : PictureFit::TooWide;
}

const char* pictureFitText(PictureFit fit) {
  switch (fit) {
    case PictureFit::Usable:
      break;
    case PictureFit::TooNarrow:
      return refusalTexts(Refusal::NarrowerThanMinimum).japanese;
    case PictureFit::TooTall:
      return refusalTexts(Refusal::TooTall).japanese;
    case PictureFit::TooWide:
      return refusalTexts(Refusal::TooWide).japanese;
  }
  return "";
}

}  // namespace zenbrio
