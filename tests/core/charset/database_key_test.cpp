/*
 * Checks the file name of a character database as a key to its groups: seven places in index
 * order, each holding the group's own mark or a full-width asterisk. Writing a name, reading it
 * back and describing it in words must agree on those places. Reading refuses nothing; a name that
 * fits nowhere simply yields no optional groups.
 */
#include "core/charset/database_key.h"

#include <gtest/gtest.h>

namespace zenbrio {
namespace {

TEST(CharDataBaseName, OneMarkOrAsteriskPerGroupGreyCountsAsClear) {
  const struct {
    GroupChecks checks;
    const char* name;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0}, "＊＊＊＊＊＊＊.dat"}, {{0, 0, 1, 1, 0, 0, 0}, "＊＊ひカ＊＊＊.dat"},
      {{0, 0, 0, 0, 0, 0, 1}, "＊＊＊＊＊＊二.dat"}, {{1, 1, 1, 1, 1, 1, 1}, "英数ひカギロ二.dat"},
      {{2, 1, 2, 0, 2, 0, 2}, "＊数＊＊＊＊＊.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(dataBaseFileName(c.checks), c.name);
}

// Places are counted in characters, not bytes, and a stray byte or a cut character takes up one
// place, so 数 after it still stands second. In 数英ひ only the third mark is at home.
TEST(GroupsOfName, AMarkCountsOnlyAtItsOwnPlace) {
  using G = std::array<bool, GroupCount>;
  const struct {
    const char* name;
    G groups;
  } cases[] = {
      {"＊数＊カ＊＊二.dat", {false, true, false, true, false, false, true}},
      {"英＊ひ＊＊＊＊.dat", {true, false, true, false, false, false, false}},
      {"英数ひカギロ二.dat", {true, true, true, true, true, true, true}},
      {"英数", {true, true, false, false, false, false, false}},
      {"", {}},
      {"readme.txt", {}},
      {"数英ひ", {false, false, true, false, false, false, false}},
      {"E数", {false, true, false, false, false, false, false}},     // half-width letter
      {"\xff数", {false, true, false, false, false, false, false}},  // a stray byte
      {"\xe8数", {false, true, false, false, false, false, false}},  // a cut character
      {"＊＊＊＊＊＊＊二.dat", {}},                                  // beyond the seventh
      {"ﾋ＊ヒ", {}},                                                 // other forms of the marks
  };
  for (const auto& c : cases) EXPECT_EQ(groupsOfName(c.name), c.groups) << c.name;
}

// Level two kanji have the last mark but are named second, straight after level one. The extension
// plays no part.
TEST(DescribeDataBaseName, LevelTwoKanjiFirstThenTheGroupsInIndexOrder) {
  const struct {
    const char* name;
    const char* description;
  } cases[] = {
      {"＊＊＊＊＊＊＊.dat", "第一水準漢字"},
      {"＊＊ひカ＊＊二.dat", "第一水準漢字＋第二水準漢字＋ひらがな＋カタカナ"},
      {"英数ひカギロ二.dat",
       "第一水準漢字＋第二水準漢字＋英字＋数字＋ひらがな＋カタカナ＋ギリシア文字＋ロシア文字"},
      {"readme.txt", "第一水準漢字"},
      {"英＊＊＊＊＊＊.bak", "第一水準漢字＋英字"},
  };
  for (const auto& c : cases) EXPECT_EQ(describeDataBaseName(c.name), c.description) << c.name;
}

}  // namespace
}  // namespace zenbrio
