/*
 * Pins the character groups to literal Shift JIS codes, from single groups and row-and-cell
 * arithmetic up to the list joined from the ticked groups. Level one kanji open that list and each
 * ticked group starts where the one before it ends, so a change to one group's size moves every
 * later position.
 */
#include "core/charset/char_groups.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zenbrio {
namespace {

TEST(CharGroups, SizesFirstAndLastCodesOfEveryGroup) {
  const struct {
    const CharGroup& group;
    int size;
    uint16_t first;
    uint16_t last;
  } cases[] = {
      {kanjiLevel1(), 2965, 0x889F, 0x9872},        // 亜 腕
      {optionalGroups()[0], 52, 0x8260, 0x829A},    // Ａ ｚ
      {optionalGroups()[1], 10, 0x824F, 0x8258},    // ０ ９
      {optionalGroups()[2], 83, 0x829F, 0x82F1},    // ぁ ん
      {optionalGroups()[3], 86, 0x8340, 0x8396},    // ァ ヶ
      {optionalGroups()[4], 47, 0x839F, 0x83D6},    // Α ω
      {optionalGroups()[5], 66, 0x8440, 0x8491},    // А я
      {optionalGroups()[6], 3390, 0x989F, 0xEAA4},  // 弌 熙
  };
  for (const auto& c : cases) {
    const std::vector<uint16_t> codes = groupCodes(c.group);
    ASSERT_EQ(c.group.size(), c.size);
    ASSERT_EQ(static_cast<int>(codes.size()), c.size);
    EXPECT_EQ(codes.front(), c.first) << c.size;
    EXPECT_EQ(codes.back(), c.last) << c.size;
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end())) << c.size;
  }
}

// The 24 capitals take indexes 0 to 23, so Ω is 0x839F + 23 = 0x83B6; without α the small letters
// number 23, which makes 47.
TEST(CharGroups, GreekLeavesOutTheSmallAlphaAndGoesFromOmegaToBeta) {
  const std::vector<uint16_t> greek = groupCodes(optionalGroups()[4]);
  EXPECT_EQ(std::count(greek.begin(), greek.end(), 0x83BF), 0);  // α, row 6 cell 33
  EXPECT_EQ(greek[23], 0x83B6);                                  // Ω
  EXPECT_EQ(greek[24], 0x83C0);                                  // β
}

// Two rows share a lead byte: the odd row's trail bytes start at 0x40 and skip 0x7F, the even
// row's start at 0x9F. After row 62 the lead byte jumps from 0x9F to 0xE0.
TEST(ShiftJisCode, LeadAndTrailBytesOfRowAndCell) {
  const struct {
    int row;
    int cell;
    uint16_t code;
  } cases[] = {
      {1, 1, 0x8140},  {1, 63, 0x817E}, {1, 64, 0x8180},  {1, 94, 0x819E}, {2, 1, 0x819F},
      {2, 94, 0x81FC}, {16, 1, 0x889F}, {62, 94, 0x9FFC}, {63, 1, 0xE040}, {84, 6, 0xEAA4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shiftJisCode(c.row, c.cell), c.code) << c.row << "-" << c.cell;
}

TEST(SelectionCodes, LevelOneKanjiThenTickedGroupsInIndexOrderGreyCountsAsClear) {
  const struct {
    GroupChecks checks;
    std::size_t size;
    // With groups 2 and 3 ticked, the second one starts at 2965 + 83 = 3048 and the list ends at
    // 3048 + 86 = 3134.
    std::size_t probe;
    uint16_t codeAtProbe;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0, 0}, 2965, 2964, 0x9872},  // 腕 last
      {{0, 0, 1, 1, 0, 0, 0}, 3134, 2965, 0x829F},  // ぁ right after the kanji
      {{0, 0, 1, 1, 0, 0, 0}, 3134, 3048, 0x8340},  // ァ right after ん
      {{0, 0, 0, 0, 0, 0, 1}, 6355, 2965, 0x989F},  // 弌 right after 腕
      {{1, 1, 1, 1, 1, 1, 1}, 6699, 6698, 0xEAA4},  // 熙 fills the capacity
      {{2, 2, 2, 2, 2, 2, 2}, 2965, 2964, 0x9872},
      {{2, 0, 0, 0, 1, 0, 0}, 3012, 2965, 0x839F},  // Α
  };
  for (const auto& c : cases) {
    const std::vector<uint16_t> codes = selectionCodes(c.checks);
    ASSERT_EQ(codes.size(), c.size);
    EXPECT_EQ(codes[c.probe], c.codeAtProbe) << c.size << " at " << c.probe;
  }
}

}  // namespace
}  // namespace zenbrio
