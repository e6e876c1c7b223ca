#pragma once

#include <optional>
#include <string>

namespace zenbrio::cli {

// The window's text for a picture that cannot be decoded.
inline constexpr const char* CannotRead = "画像ファイルを読み込めません";

// Why a picture of that size cannot be converted at the target, in the window's text where
// the window has one, or nothing when it can.
std::optional<std::string> sizeRefusal(int width, int height, int target);

}  // namespace zenbrio::cli
