// The browser's code page 932, made from the C library's, against the C library's.
#include "core/charset/table_code_page_932.h"

#include <gtest/gtest.h>

#include "core/charset/char_groups.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio {
namespace {

const TableCodePage932& tableCodePage() {
  static const TableCodePage932 codePage(codePageTable(codePage932()));
  return codePage;
}

TEST(TableCodePage932, DecodesEveryDoubleByteCodeAsTheCLibraryDoes) {
  for (int lead = 0x81; lead <= 0xEF; ++lead)
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const auto code = static_cast<uint16_t>(lead << 8 | trail);
      const bool jisRow = lead <= 0xEA && (lead <= 0x9F || lead >= 0xE0);
      if (!jisRow) continue;
      EXPECT_EQ(tableCodePage().decodeDoubleByte(code), codePage932().decodeDoubleByte(code))
          << std::hex << code;
    }
}

TEST(TableCodePage932, EncodesEveryCharacterOfItsRowsAsTheCLibraryDoes) {
  // Characters that two codes share (≒ in row 2 and in row 13) take the C library's code.
  for (int row = 1; row <= JisRows; ++row)
    for (int cell = 1; cell <= JisCellsPerRow; ++cell) {
      const auto character = codePage932().decodeDoubleByte(shiftJisCode(row, cell));
      if (!character) continue;
      EXPECT_EQ(tableCodePage().encode(*character), codePage932().encode(*character)) << *character;
    }
}

TEST(TableCodePage932, EncodesTextsAndRefusesWhatItCannot) {
  struct Case {
    std::string text;
  } cases[] = {{"亜a\\~ｱﾟ"}, {""}, {"熙弌\r\n"}, {"Ωω"}};
  for (const Case& c : cases)
    EXPECT_EQ(tableCodePage().encode(c.text), codePage932().encode(c.text));
  // A character of no row of the table, a character of four bytes, broken UTF-8.
  for (const std::string text : {"€", "😀", "\xE4\xBA", "\xFF"})
    EXPECT_EQ(tableCodePage().encode(text), std::nullopt) << text;
  EXPECT_EQ(tableCodePage().decodeDoubleByte(0x8140 - 1), std::nullopt);
  EXPECT_EQ(tableCodePage().decodeDoubleByte(0xA1A1), std::nullopt);
}

}  // namespace
}  // namespace zenbrio
