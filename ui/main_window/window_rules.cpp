#include "ui/main_window/window_rules.h"

#include <array>
#include <cmath>

#include "core/charset/utf8.h"

namespace zenbrio {

namespace {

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

// floor(used / whole * thumbnail), each step in single precision.
int singleScaled(int used, int whole, int thumbnail) {
  const float share = static_cast<float>(used) / static_cast<float>(whole);
  return static_cast<int>(std::floor(share * static_cast<float>(thumbnail)));
}

}  // namespace

bool hasPictureExtension(std::string_view path) {
  // Only ASCII letters can lower-case into these extensions.
  const std::string tail = asciiLower(lastCharacters(path, 4));
  constexpr std::array<std::string_view, 4> accepted = {".jpg", ".bmp", ".gif", ".png"};
  for (std::string_view extension : accepted)
    if (tail == extension) return true;
  // The open dialog offers ".jpeg" files too; a drop takes what the dialog takes.
  return asciiLower(lastCharacters(path, 5)) == ".jpeg";
}

bool hasVideoExtension(std::string_view path) {
  constexpr std::array<std::string_view, 5> videos = {".mp4", ".m4v", ".mov", ".mkv", ".webm"};
  for (std::string_view extension : videos)
    if (asciiLower(lastCharacters(path, static_cast<int>(extension.size()))) == extension)
      return true;
  return false;
}

DropVerdict judgeDrop(int workMode, const std::vector<std::string>& paths) {
  if (workMode == 0) return DropVerdict::WrongMode;
  if (paths.size() != 1) return DropVerdict::NotOneFile;
  if (hasVideoExtension(paths.front())) return DropVerdict::Video;
  return hasPictureExtension(paths.front()) ? DropVerdict::Load : DropVerdict::NotPicture;
}

TwipsSize fitThumbnail(int side, int width, int height) {
  const float s = static_cast<float>(side);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  if (width > height) return {.width = side, .height = roundedDown(s * h / w)};
  return {.width = roundedDown(s / h * w), .height = side};
}

TwipsSize markedArea(const CharGrid& grid, int width, int height, TwipsSize thumbnail) {
  return {.width = singleScaled(grid.usedWidth(), width, thumbnail.width),
          .height = singleScaled(grid.usedHeight(), height, thumbnail.height)};
}

}  // namespace zenbrio
