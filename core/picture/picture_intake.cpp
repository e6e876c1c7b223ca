#include "core/picture/picture_intake.h"

#include <array>
#include <cmath>

#include "core/charset/utf8.h"
#include "core/refusal/refusal.h"
#include "core/text/number_forms.h"

namespace zenbrio {

namespace {

constexpr char Separator = '/';
// Every picture is first shown at this many characters per line.
constexpr int FirstTarget = 10;
constexpr int MinWidth = 10;

// The last `count` characters of a UTF-8 text, the whole text when it is shorter.
std::string_view lastCharacters(std::string_view text, int count) {
  return text.substr(startOfLast(text, count).value_or(0));
}

std::string asciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

int roundedDown(float value) {
  return static_cast<int>(std::floor(value));
}

}  // namespace

std::string pictureName(std::string_view path) {
  const std::size_t last = path.rfind(Separator);
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

bool hasPictureExtension(std::string_view path) {
  // Only ASCII letters can lower-case into these extensions.
  const std::string tail = asciiLower(lastCharacters(path, 4));
  constexpr std::array<std::string_view, 4> accepted = {".jpg", ".bmp", ".gif", ".png"};
  for (std::string_view extension : accepted)
    if (tail == extension) return true;
  // The open dialog offers ".jpeg" files too; a drop takes what the dialog takes.
  return asciiLower(lastCharacters(path, 5)) == ".jpeg";
}

DropVerdict judgeDrop(int workMode, const std::vector<std::string>& paths) {
  if (workMode == 0) return DropVerdict::WrongMode;
  if (paths.size() != 1) return DropVerdict::NotOneFile;
  return hasPictureExtension(paths.front()) ? DropVerdict::Load : DropVerdict::NotPicture;
}

PictureFit judgePicture(int width, int height) {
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

TwipsSize fitThumbnail(int side, int width, int height) {
  const float s = static_cast<float>(side);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  if (width > height) return {side, roundedDown(s * h / w)};
  return {roundedDown(s / h * w), side};
}

std::string pictureWidthLabel(int width) {
  return "画像幅(pixel)：" + signPlace(width);
}
std::string pictureHeightLabel(int height) {
  return "画像高(pixel)：" + signPlace(height);
}

}  // namespace zenbrio
