#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zenbrio {

// Texts are UTF-8; names and keys are counted in characters, not bytes.
inline bool isContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The byte where the last `count` characters of a text begin, or nothing when the text holds
// fewer characters.
inline std::optional<std::size_t> startOfLast(std::string_view text, int count) {
  std::size_t start = text.size();
  for (int k = 0; k < count; ++k) {
    if (start == 0) return std::nullopt;
    --start;
    while (start > 0 && isContinuationByte(text[start])) --start;
  }
  return start;
}

}  // namespace zenbrio
