/*
 * Converts between code page 932 and UTF-8 using a table of code points in row and cell order,
 * where 0 marks a cell without a character. Decoding turns a code into its place in that table;
 * encoding goes through codes_, the reverse map the constructor builds. codePageTable produces
 * such a table from any other CodePage932.
 */
#include "core/charset/table_code_page_932.h"

#include "core/charset/char_groups.h"

namespace zenbrio {

namespace {

constexpr std::size_t TableSize = std::size_t{JisRows} * JisCellsPerRow;

// The place in the table of a double-byte code, or nothing for a code outside those rows.
std::optional<std::size_t> placeOf(uint16_t code) {
  const int lead = code >> 8;
  const int trail = code & 0xFF;
  // The lead bytes lie in two ranges; the gap between them holds the single-byte katakana.
  if (lead < 0x81 || lead > 0xEF || (lead > 0x9F && lead < 0xE0)) return std::nullopt;
  // Each lead byte covers two rows, the odd one first. For 0x889F, the lead gives row 15; the
  // trail, being at least 0x9F, moves it to row 16, cell 1, which is place 15 * 94 + 0 = 1410.
  int row = (lead - (lead <= 0x9F ? 0x81 : 0xC1)) * 2 + 1;
  int cell = trail - 0x3F - (trail >= 0x80 ? 1 : 0);
  if (trail >= 0x9F) ++row, cell = trail - 0x9E;
  // Converting back catches a trail of 0x7F, which would otherwise pass as cell 64, whose real
  // trail is 0x80.
  if (row > JisRows || cell < 1 || cell > JisCellsPerRow || shiftJisCode(row, cell) != code)
    return std::nullopt;
  return static_cast<std::size_t>((row - 1) * JisCellsPerRow + cell - 1);
}

void appendUtf8(std::string& text, unsigned point) {
  if (point < 0x80) {
    text += static_cast<char>(point);
  } else if (point < 0x800) {
    text += static_cast<char>(0xC0 | point >> 6);
    text += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    // Three bytes are enough because the table's code points have 16 bits.
    text += static_cast<char>(0xE0 | point >> 12);
    text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (point & 0x3F));
  }
}

// The code point of the UTF-8 character at `i`, moving `i` past it; nothing for a malformed
// byte or one of four bytes, which no character of the code page needs.
std::optional<unsigned> nextPoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned first = byte(i);
  // Length 0 stands for a byte that cannot start a character here, a stray continuation byte
  // included.
  const std::size_t length = first < 0x80 ? 1 : (first >> 5) == 6 ? 2 : (first >> 4) == 14 ? 3 : 0;
  if (length == 0 || i + length > text.size()) return std::nullopt;
  unsigned point = length == 1 ? first : first & (length == 2 ? 0x1Fu : 0x0Fu);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    // Each further byte adds six bits: E4 BA 9C gives 4, then 0x13A, then 0x4E9C.
    point = point << 6 | (byte(i + k) & 0x3Fu);
  }
  i += length;
  return point;
}

unsigned pointOf(const std::string& utf8) {
  std::size_t i = 0;
  return utf8.empty() ? 0 : nextPoint(utf8, i).value_or(0);
}

// ASCII and the half-width katakana take one byte.
std::optional<char> singleByte(unsigned point) {
  if (point < 0x80) return static_cast<char>(point);
  // Shifts the block down to 0xA1 to 0xDF; 0xFF71, for example, becomes 0xB1.
  if (point >= 0xFF61 && point <= 0xFF9F) return static_cast<char>(point - 0xFF61 + 0xA1);
  return std::nullopt;
}

}  // namespace

TableCodePage932::TableCodePage932(std::vector<uint16_t> codePoints)
    : codePoints_(std::move(codePoints)) {
  // Pads a short table with empty cells and cuts a long one, so every place from placeOf is a
  // valid index.
  codePoints_.resize(TableSize, 0);
  // Runs backwards so that, when a code point stands in several cells, the write for the first
  // cell comes last and its code is the one kept.
  for (int row = JisRows; row >= 1; --row)
    for (int cell = JisCellsPerRow; cell >= 1; --cell) {
      const uint16_t point =
          codePoints_[static_cast<std::size_t>((row - 1) * JisCellsPerRow + cell - 1)];
      if (point != 0) codes_[point] = shiftJisCode(row, cell);
    }
}

std::optional<std::string> TableCodePage932::decodeDoubleByte(uint16_t code) const {
  const std::optional<std::size_t> place = placeOf(code);
  if (!place || codePoints_[*place] == 0) return std::nullopt;
  std::string text;
  appendUtf8(text, codePoints_[*place]);
  return text;
}

std::optional<std::string> TableCodePage932::encode(std::string_view utf8) const {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    // Moves i itself, which is why the loop has no step of its own.
    const std::optional<unsigned> point = nextPoint(utf8, i);
    if (!point) return std::nullopt;
    // Tried before the map, so a character with a one-byte form never takes two bytes.
    if (const std::optional<char> single = singleByte(*point)) {
      bytes += *single;
      continue;
    }
    const auto code = codes_.find(static_cast<uint16_t>(*point));
    if (*point > 0xFFFF || code == codes_.end()) return std::nullopt;
    bytes += static_cast<char>(code->second >> 8);
    bytes += static_cast<char>(code->second & 0xFF);
  }
  return bytes;
}

std::vector<uint16_t> codePageTable(const CodePage932& codePage) {
  std::vector<uint16_t> table;
  for (int row = 1; row <= JisRows; ++row)
    for (int cell = 1; cell <= JisCellsPerRow; ++cell) {
      const auto character = codePage.decodeDoubleByte(shiftJisCode(row, cell));
      // A code that does not decode still adds a 0, which keeps all later cells at their places.
      table.push_back(static_cast<uint16_t>(character ? pointOf(*character) : 0));
    }
  return table;
}

}  // namespace zenbrio
