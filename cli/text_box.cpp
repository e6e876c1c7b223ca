/*
 * Parses a width-by-height text into a box and searches for the largest target whose grid stays
 * inside it.
 */
#include "cli/text_box.h"

#include <charconv>

#include "core/grid/char_grid.h"

namespace zenbrio::cli {

namespace {

std::optional<int> positive(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first non-digit, so the end check turns away "80a"; "-3" parses but
  // falls below 1.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1)
    return {};
  return value;
}

bool fits(TextBox box, int target, int width, int height) {
  if (!isValidTarget(target, width, height)) return false;
  const std::optional<CharGrid> grid = charGridFor(target, width, height);
  return grid && (box.chars == 0 || grid->NumChar <= box.chars) && grid->NumLine <= box.lines;
}

}  // namespace

std::optional<TextBox> parseTextBox(std::string_view value) {
  for (std::string_view by : {"x", "X", "×"}) {
    const std::size_t at = value.find(by);
    if (at == std::string_view::npos) continue;
    const std::optional<int> chars = positive(value.substr(0, at));
    // "×" is two bytes in UTF-8, so the separator's own size is skipped.
    const std::optional<int> lines = positive(value.substr(at + by.size()));
    if (!chars || !lines) return {};
    return TextBox{.chars = *chars, .lines = *lines};
  }
  return {};
}

int boxTarget(TextBox box, int width, int height) {
  // MinTarget needs no test, since it is the answer either way.
  for (int target = MaxTarget; target > MinTarget; --target)
    if (fits(box, target, width, height)) return target;
  return MinTarget;
}

}  // namespace zenbrio::cli
