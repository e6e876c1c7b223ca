#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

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

// The characters of a UTF-8 text, each as its bytes.
inline std::vector<std::string_view> charactersOf(std::string_view text) {
  std::vector<std::string_view> found;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = start + 1;
    while (end < text.size() && isContinuationByte(text[end])) ++end;
    found.push_back(text.substr(start, end - start));
    start = end;
  }
  return found;
}

}  // namespace zenbrio
