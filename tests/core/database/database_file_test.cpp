/*
 * Checks a character database's text form in both directions against one eleven-character table
 * and a stored fixture. The table feeds a code page, an in-memory database and hand-built files,
 * so a change to it must be matched in the fixture. A file is three header lines (count, largest
 * ink, smallest ink) and then two lines per character, code and ink: 25 lines here. The refusal
 * tests start from valid bytes and alter one place, so the rest of the file stays acceptable.
 */
#include "core/database/database_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/table_code_page.h"

namespace zenbrio {
namespace {

// The characters of the small fixture, in its order, with their Shift-JIS codes and inks.
const struct {
  // Each code here is above 0x7FFF, so it turns negative as a signed 16-bit number: 0x889F is
  // 34975, written as -30561.
  uint16_t code;
  // The Latin, Greek and Cyrillic capitals at 0x8260, 0x839F and 0x8440 look alike but are three
  // different characters.
  const char* character;
  int16_t dots;
} Small[] = {
    {0x824F, "０", 100}, {0x8260, "Ａ", 150}, {0x829F, "ぁ", 150}, {0x82F1, "ん", 200},
    {0x8340, "ァ", 310}, {0x839F, "Α", 420},  {0x8440, "А", 530},  {0x889F, "亜", 640},
    {0x9872, "腕", 750}, {0x989F, "弌", 860}, {0xEAA4, "熙", 900},
};

test::TableCodePage smallCodePage() {
  std::vector<std::pair<uint16_t, std::string>> table;
  for (const auto& c : Small) table.emplace_back(c.code, c.character);
  return test::TableCodePage(table);
}

CharDataBase smallState() {
  CharDataBase dataBase{11, 900, 100, {}, {}};
  for (const auto& c : Small) {
    dataBase.CharList.emplace_back(c.character);
    dataBase.CharDots.push_back(c.dots);
  }
  return dataBase;
}

// Binary mode keeps the CR LF line ends that the byte comparison and damaged() depend on. A file
// that cannot be opened gives an empty string.
std::string fixture() {
  std::ifstream file(ZENBRIO_FIXTURES "/small_database.dat", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void expectSmall(const CharDataBase& dataBase) {
  EXPECT_EQ(dataBase.CharCount, 11);
  EXPECT_EQ(dataBase.DotsMax, 900);
  EXPECT_EQ(dataBase.DotsMin, 100);
  // Stops before the loop indexes a list of another length.
  ASSERT_EQ(dataBase.CharList.size(), 11u);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(dataBase.CharList[i], Small[i].character) << i;
    EXPECT_EQ(dataBase.CharDots[i], Small[i].dots) << i;
  }
}

TEST(DataBaseFile, WritesSignPlaceLinesWithATrailingBlankAndSignedCodes) {
  const std::optional<std::string> bytes = charDataBaseBytes(smallState(), smallCodePage());
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, fixture());
}

TEST(DataBaseFile, RefusesToWriteACharacterWithoutADoubleByteCode) {
  CharDataBase state = smallState();
  // The plain ASCII letter is not in the table, unlike the full-width one, and a single such
  // character refuses the whole database.
  state.CharList[5] = "A";
  EXPECT_FALSE(charDataBaseBytes(state, smallCodePage()));
}

TEST(DataBaseFile, ReadsTheFixtureAndAFormWithoutBlanksOrWithUnsignedCodes) {
  const std::optional<CharDataBase> read = parseCharDataBase(fixture(), smallCodePage());
  ASSERT_TRUE(read);
  expectSmall(*read);
  // Mixes a lone LF, a trailing tab, leading blanks and numbers without a sign place; the codes
  // follow unsigned, 33359 where the signed form is -32177.
  std::string bare = "11\n900\t\r\n  100\r\n";
  for (const auto& c : Small)
    bare += std::to_string(c.code) + "\r\n" + std::to_string(c.dots) + "\r\n";
  bare.resize(bare.size() - 2);  // the last line may lack its end
  EXPECT_TRUE(
      parseCharDataBase(fixture() + "\r\n \t\r\n\n", smallCodePage()));  // blank lines after
  const std::optional<CharDataBase> unblanked = parseCharDataBase(bare, smallCodePage());
  ASSERT_TRUE(unblanked);
  expectSmall(*unblanked);
}

// Would still pass if writer and reader changed their format together; only the fixture
// comparisons notice that.
TEST(DataBaseFile, WriteThenReadGivesTheSameDatabase) {
  const std::optional<std::string> bytes = charDataBaseBytes(smallState(), smallCodePage());
  ASSERT_TRUE(bytes);
  const std::optional<CharDataBase> read = parseCharDataBase(*bytes, smallCodePage());
  ASSERT_TRUE(read);
  expectSmall(*read);
}

// Replaces line `line` (counted from 1) of the fixture, or cuts the file before it.
std::string damaged(int line, const char* replacement) {
  std::string bytes = fixture();
  std::size_t start = 0;
  for (int n = 1; n < line; ++n) start = bytes.find('\n', start) + 1;
  if (!replacement) return bytes.substr(0, start);
  // Stopping at the CR keeps the line end, so the line count does not change.
  const std::size_t end = bytes.find('\r', start);
  return bytes.replace(start, end - start, replacement);
}

TEST(DataBaseFile, RefusesDamagedFiles) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"header only", damaged(4, nullptr)},
      {"a pair short", damaged(24, nullptr)},
      {"code without ink", damaged(25, nullptr)},
      {"words", damaged(1, "eleven")},
      {"digits then letters", damaged(2, " 900x ")},
      {"empty line", damaged(5, "")},
      {"blank line", damaged(5, "   ")},
      {"decimal point", damaged(3, " 1.5 ")},
      {"blank inside the number", damaged(5, "- 5")},
      {"sign alone", damaged(5, "-")},
      {"count too wide", damaged(1, " 65547 ")},
      {"maximum too wide", damaged(2, " 32768 ")},
      {"ink too wide", damaged(25, "-32769 ")},
      {"code too wide", damaged(4, " 2147483648 ")},
      {"ten characters", damaged(1, " 10 ")},
      {"no characters", damaged(1, " 0 ")},
      {"negative count", damaged(1, "-11 ")},
      {"unknown code", damaged(10, "-32768 ")},
      {"three pairs after the count",
       fixture() + "-30561 \r\n 123 \r\n-30561 \r\n 123 \r\n-30561 \r\n 123 \r\n"},
      {"a code after the count", fixture() + "-30561 \r\n"},
      {"a word after blank lines", fixture() + "\r\n  \r\nend\r\n"},
      {"single-byte code", damaged(10, " 65 ")},
      // The header's ink range must be the inks' own and not upside down.
      {"maximum below the minimum", damaged(2, " 50 ")},
      {"maximum above the largest ink", damaged(2, " 901 ")},
      {"maximum below the largest ink", damaged(2, " 899 ")},
      {"minimum below the smallest ink", damaged(3, " 99 ")},
      {"minimum above the smallest ink", damaged(3, " 101 ")},
      {"largest ink above the maximum", damaged(25, " 950 ")},
      {"smallest ink below the minimum", damaged(5, " 20 ")},
  };
  for (const auto& c : cases) EXPECT_FALSE(parseCharDataBase(c.bytes, smallCodePage())) << c.what;
}

// A whole file of `count` pairs, the fixture's characters over and over.
std::string ofCount(int count) {
  // The header's range holds once all eleven inks have appeared, so count must be at least 11.
  // Later pairs repeat earlier characters, which the reader has to accept.
  std::string bytes = std::to_string(count) + "\r\n900\r\n100\r\n";
  for (int i = 0; i < count; ++i) {
    const auto& c = Small[i % std::size(Small)];
    bytes += std::to_string(c.code) + "\r\n" + std::to_string(c.dots) + "\r\n";
  }
  return bytes;
}

TEST(DataBaseFile, TheCapacityIsTheLargestCountTaken) {
  const std::optional<CharDataBase> full =
      parseCharDataBase(ofCount(CharCapacity), smallCodePage());
  ASSERT_TRUE(full);
  EXPECT_EQ(full->CharList.size(), static_cast<std::size_t>(CharCapacity));
  // Complete to its last pair, so that only its count can refuse it.
  EXPECT_FALSE(parseCharDataBase(ofCount(CharCapacity + 1), smallCodePage()));
}

TEST(DataBaseFile, ANegativeInkIsRefusedEvenWhenTheRangeAgrees) {
  std::string bytes = "11\r\n100\r\n-5\r\n";
  // c must stay a reference: the address test picks out the first entry, and a copy would never
  // match it.
  for (const auto& c : Small)
    bytes += std::to_string(c.code) + "\r\n" + (&c == &Small[0] ? "-5" : "100") + "\r\n";
  EXPECT_FALSE(parseCharDataBase(bytes, smallCodePage()));
  // The same with inks of 0 upward is a database.
  bytes = "11\r\n100\r\n0\r\n";
  for (const auto& c : Small)
    bytes += std::to_string(c.code) + "\r\n" + (&c == &Small[0] ? "0" : "100") + "\r\n";
  EXPECT_TRUE(parseCharDataBase(bytes, smallCodePage()));
}

}  // namespace
}  // namespace zenbrio
