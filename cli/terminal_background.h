#pragma once

#include <optional>
#include <string_view>

namespace zenbrio::cli {

// Whether the colour of a terminal's answer to the background query (OSC 11), such as
// "\x1b]11;rgb:1e1e/1e1e/1e1e\x07", is light: its luma above the middle. Nothing when the
// answer holds no colour of that form.
std::optional<bool> lightFromAnswer(std::string_view answer);

// Asks the terminal on `input` and `output` for its background colour, and for its attributes,
// which every terminal answers last; waits for the answers up to `waitMilliseconds` (a little
// longer once they have begun); whether that colour is light, or nothing when either is no
// terminal, they are not the same one, or it gives no colour. The terminal's settings are as
// they were afterwards.
std::optional<bool> terminalBackgroundIsLight(int input, int output, int waitMilliseconds);

}  // namespace zenbrio::cli
