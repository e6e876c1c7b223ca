#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/charset/code_page_932.h"
#include "core/database/char_data_base.h"

namespace zenbrio {

// A run of JIS X 0208 cells, row by row from (firstRow, firstCell) to (lastRow, lastCell)
// inclusive, 94 cells to a row.
struct KutenRun {
  int firstRow;
  int firstCell;
  int lastRow;
  int lastCell;
};

struct CharGroup {
  std::vector<KutenRun> runs;
  int size() const;
};

// The optional groups beside the level-1 kanji, one check box each.
constexpr std::size_t GroupCount = 7;

// The check values of CheckChar(0) to CheckChar(6): 0 clear, 1 ticked, 2 greyed.
using GroupChecks = std::array<int, GroupCount>;
inline bool isTicked(int checkValue) {
  return checkValue == 1;
}

// The level-1 kanji, always in every character set.
const CharGroup& kanjiLevel1();
// The seven optional groups, by check box index.
const std::array<CharGroup, GroupCount>& optionalGroups();

// The Shift-JIS code (lead byte << 8 | trail byte) of a JIS X 0208 row and cell.
uint16_t shiftJisCode(int row, int cell);

std::vector<uint16_t> groupCodes(const CharGroup& group);

// The codes of a selection in list order: level-1 kanji, then the ticked groups by index.
std::vector<uint16_t> selectionCodes(const GroupChecks& checks);

// The database of a selection before its ink is measured: CharCount and one character per
// code in CharList; CharDots are all 0 and the ink range is not set.
CharDataBase formCharList(const GroupChecks& checks, const CodePage932& codePage);

}  // namespace zenbrio
