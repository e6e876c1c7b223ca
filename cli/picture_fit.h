#pragma once

#include <optional>
#include <string>

namespace zenbrio::cli {

// The window's text for a picture file that cannot be decoded.
const char* unreadableText();

// Why a decoded picture of that size cannot be converted at the target, in the window's text
// where the window has one, or nothing when it can.
std::optional<std::string> fitRefusal(int width, int height, int target);

}  // namespace zenbrio::cli
