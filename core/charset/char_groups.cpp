#include "core/charset/char_groups.h"

namespace zenbrio {

namespace {

constexpr int CellsPerRow = 94;

// Each group in ascending JIS order, as the character list and every stored database have it.
const CharGroup Kanji1{{{16, 1, 47, 51}}};  // 亜 to 腕

const std::array<CharGroup, GroupCount> Optional{{
    {{{3, 33, 3, 58}, {3, 65, 3, 90}}},  // Ａ to Ｚ, ａ to ｚ
    {{{3, 16, 3, 25}}},                  // ０ to ９
    {{{4, 1, 4, 83}}},                   // ぁ to ん
    {{{5, 1, 5, 86}}},                   // ァ to ヶ
    // Α to Ω, β to ω: the small alpha (6-33) is left out, and the capacity of 6699 and every
    // stored database rest on these 47 letters.
    {{{6, 1, 6, 24}, {6, 34, 6, 56}}},
    {{{7, 1, 7, 33}, {7, 49, 7, 81}}},  // А to Я, а to я
    {{{48, 1, 84, 6}}},                 // 弌 to 熙
}};

int ordinal(int row, int cell) {
  return row * CellsPerRow + cell - 1;
}

}  // namespace

int CharGroup::size() const {
  int total = 0;
  for (const KutenRun& run : runs)
    total += ordinal(run.lastRow, run.lastCell) - ordinal(run.firstRow, run.firstCell) + 1;
  return total;
}

const CharGroup& kanjiLevel1() {
  return Kanji1;
}

const std::array<CharGroup, GroupCount>& optionalGroups() {
  return Optional;
}

uint16_t shiftJisCode(int row, int cell) {
  const int lead = ((row + 1) >> 1) + (row <= 62 ? 0x80 : 0xC0);
  int trail = cell + 0x9E;
  if (row % 2 == 1) trail = cell + 0x3F + (cell >= 64 ? 1 : 0);  // 0x7F is no trail byte
  return static_cast<uint16_t>(lead << 8 | trail);
}

std::vector<uint16_t> groupCodes(const CharGroup& group) {
  std::vector<uint16_t> codes;
  for (const KutenRun& run : group.runs)
    for (int n = ordinal(run.firstRow, run.firstCell); n <= ordinal(run.lastRow, run.lastCell); ++n)
      codes.push_back(shiftJisCode(n / CellsPerRow, n % CellsPerRow + 1));
  return codes;
}

std::vector<uint16_t> selectionCodes(const GroupChecks& checks) {
  std::vector<uint16_t> codes = groupCodes(Kanji1);
  for (std::size_t k = 0; k < Optional.size(); ++k) {
    if (!isTicked(checks[k])) continue;
    const std::vector<uint16_t> group = groupCodes(Optional[k]);
    codes.insert(codes.end(), group.begin(), group.end());
  }
  return codes;
}

CharDataBase formCharList(const GroupChecks& checks, const CodePage932& codePage) {
  const std::vector<uint16_t> codes = selectionCodes(checks);
  CharDataBase dataBase;
  dataBase.CharCount = static_cast<int16_t>(codes.size());
  for (const uint16_t code : codes)
    dataBase.CharList.push_back(codePage.decodeDoubleByte(code).value_or(std::string()));
  dataBase.CharDots.assign(codes.size(), 0);
  return dataBase;
}

}  // namespace zenbrio
