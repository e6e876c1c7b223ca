/*
 * Looks characters up in one short list in both directions, front to back, so the first matching
 * pair wins and whatever the list lacks comes back as nullopt.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/charset/code_page_932.h"

namespace zenbrio::test {

// A code page that knows only the characters of a small table.
class TableCodePage : public CodePage932 {
 public:
  explicit TableCodePage(std::vector<std::pair<uint16_t, std::string>> table)
      : table_(std::move(table)) {}

  std::optional<std::string> decodeDoubleByte(uint16_t code) const override {
    for (const auto& [known, character] : table_)
      if (known == code) return character;
    return std::nullopt;
  }

  std::optional<std::string> encode(std::string_view utf8) const override {
    for (const auto& [code, character] : table_)
      if (character == utf8)
        return std::string{static_cast<char>(code >> 8), static_cast<char>(code)};
    return std::nullopt;
  }

 private:
  std::vector<std::pair<uint16_t, std::string>> table_;
};

}  // namespace zenbrio::test
