#pragma once

#include <optional>
#include <string_view>

namespace zenbrio::cli {

// The box a text must fit in, in characters per line and lines: --size WxH, or --height N with
// any number of characters per line.
struct TextBox {
  int chars = 0;  // 0: any number
  int lines = 0;
};

// A --size value "WxH" (or "W×H"), W and H whole numbers of at least 1; nothing for another text.
std::optional<TextBox> parseTextBox(std::string_view value);

// The largest target from 10 to 120 whose grid on a picture of that size fits the box; 10, the
// smallest text there is, when none fits.
int boxTarget(TextBox box, int width, int height);

}  // namespace zenbrio::cli
