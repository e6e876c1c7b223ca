#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/charset/code_page_932.h"

namespace zenbrio {

// The rows of JIS X 0208 that code page 932 shares with it, 94 cells to a row.
constexpr int JisRows = 84;
constexpr int JisCellsPerRow = 94;

// Code page 932 from a table, where the C library's converter cannot be had (in the browser):
// the double-byte codes of JIS X 0208's rows, ASCII and the half-width katakana. A character
// that two codes share is encoded with the lower code, as the C library's converter does.
class TableCodePage932 final : public CodePage932 {
 public:
  // One Unicode code point per row and cell, row by row, 0 where the code page has none.
  explicit TableCodePage932(std::vector<uint16_t> codePoints);

  std::optional<std::string> decodeDoubleByte(uint16_t code) const override;
  std::optional<std::string> encode(std::string_view utf8) const override;

 private:
  std::vector<uint16_t> codePoints_;
  std::unordered_map<uint16_t, uint16_t> codes_;
};

// The table of another converter, as TableCodePage932 takes it.
std::vector<uint16_t> codePageTable(const CodePage932& codePage);

}  // namespace zenbrio
