// The groups through the program's real code page 932 converter.
#include <gtest/gtest.h>

#include "core/charset/char_groups.h"
#include "core/database/database_file.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio {
namespace {

// Selecting all seven groups yields 6699 codes: the 2965 that are in every list, plus 52, 10, 83,
// 86, 47, 66 and 3390 from the groups in order.
TEST(CharGroupsInCodePage932, EveryCodeIsADoubleByteCharacterThatEncodesBack) {
  const std::vector<uint16_t> codes = selectionCodes({1, 1, 1, 1, 1, 1, 1});
  ASSERT_EQ(codes.size(), 6699u);
  for (uint16_t code : codes) {
    const std::optional<std::string> character = codePage932().decodeDoubleByte(code);
    ASSERT_TRUE(character) << std::hex << code;
    // The lead byte is the high half of the code, so 0x889F must come back as 0x88, 0x9F.
    const std::string back{static_cast<char>(code >> 8), static_cast<char>(code & 0xff)};
    EXPECT_EQ(codePage932().encode(*character), back) << std::hex << code;
  }
}

// The 2965 kanji from 亜 to 腕 come first in every list, and the chosen groups follow in the order
// of their checks. Each row probes one index, mostly at the edges of a group: with the third and
// fourth checks set, ん is at 2965 + 83 - 1 = 3047 and ヶ ends the list at 3133.
TEST(FormCharList, TheListsOfTheSelections) {
  const struct {
    GroupChecks checks;
    int count;
    int index;
    const char* character;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0}, 2965, 0, "亜"},    {{0, 0, 0, 0, 0, 0, 0}, 2965, 2964, "腕"},
      {{1, 1, 1, 1, 1, 1, 1}, 6699, 6698, "熙"}, {{1, 0, 0, 0, 0, 0, 0}, 3017, 2965, "Ａ"},
      {{1, 0, 0, 0, 0, 0, 0}, 3017, 3016, "ｚ"}, {{0, 1, 0, 0, 0, 0, 0}, 2975, 2974, "９"},
      {{0, 0, 1, 1, 0, 0, 0}, 3134, 3047, "ん"}, {{0, 0, 1, 1, 0, 0, 0}, 3134, 3133, "ヶ"},
      {{0, 0, 0, 0, 1, 0, 0}, 3012, 2965, "Α"},  {{0, 0, 0, 0, 1, 0, 0}, 3012, 2988, "Ω"},
      {{0, 0, 0, 0, 1, 0, 0}, 3012, 2989, "β"},  {{0, 0, 0, 0, 1, 0, 0}, 3012, 3011, "ω"},
      {{0, 0, 0, 0, 0, 1, 0}, 3031, 2965, "А"},  {{0, 0, 0, 0, 0, 1, 0}, 3031, 3030, "я"},
      {{0, 0, 0, 0, 0, 0, 1}, 6355, 2965, "弌"},
  };
  for (const auto& c : cases) {
    const CharDataBase state = formCharList(c.checks, codePage932());
    // The count and the list size must agree, and stopping here keeps the index below within the
    // list.
    ASSERT_EQ(state.CharCount, c.count);
    ASSERT_EQ(state.CharList.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(state.CharList[c.index], c.character) << c.index;
  }
}

// The group has 24 capitals but 23 small letters, so β follows Ω directly: 2965 + 24 = 2989.
TEST(FormCharList, TheGreekLettersHoldNoSmallAlpha) {
  const CharDataBase state = formCharList({0, 0, 0, 0, 1, 0, 0}, codePage932());
  for (int i = 0; i < state.CharCount; ++i) EXPECT_NE(state.CharList[i], "α") << i;
}

// -30561 + 65536 and 100511 - 65536 both give 34975, which is 0x889F, the code of 亜.
TEST(DataBaseFileCodes, ReadModulo65536AndOnlyDoubleByteCharacters) {
  const struct {
    const char* code;
    const char* character;  // nothing when the file is refused
  } cases[] = {
      {"-30561", "亜"},    {"34975", "亜"}, {"100511", "亜"},  // signed, unsigned, + 65536
      {"-5468", "熙"},     {"65", nullptr}, {"0", nullptr},
      {"-32641", nullptr},  // 0x807F: no lead byte
      {"-32385", nullptr},  // 0x817F: no trail byte
      {"-24416", nullptr},  // 0xA0A0: a half-width katakana byte twice
      {"177", nullptr},     // 0x00B1
  };
  for (const auto& c : cases) {
    // The leading 11 is the number of records, each a code line and a value line. The first record
    // carries the code under test.
    std::string bytes = " 11 \r\n 1 \r\n 1 \r\n" + std::string(c.code) + "\r\n 1 \r\n";
    // The other ten records are valid, so only the first code can cause a refusal; they also show
    // that a repeated character is accepted.
    for (int i = 1; i < 11; ++i) bytes += "-30561 \r\n 1 \r\n";
    const std::optional<CharDataBase> read = parseCharDataBase(bytes, codePage932());
    ASSERT_EQ(read.has_value(), c.character != nullptr) << c.code;
    if (read) {
      EXPECT_EQ(read->CharList[0], c.character) << c.code;
    }
  }
}

}  // namespace
}  // namespace zenbrio
