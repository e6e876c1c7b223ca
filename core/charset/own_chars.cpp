/*
 * Checks a text character by character, sorts what passes into a list, and names a list's database
 * file by a hash. A character must map to a JIS code and back unchanged, and the first fault found
 * ends the work. Sorting by code makes the name independent of the order in which the characters
 * were given.
 */
#include "core/charset/own_chars.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/charset/char_groups.h"
#include "core/charset/utf8.h"

namespace zenbrio {

namespace {

// The row and cell of a double-byte code, by undoing shiftJisCode.
std::pair<int, int> kuten(uint16_t code) {
  const int lead = code >> 8;
  const int trail = code & 0xFF;
  const int pair = lead <= 0x9F ? lead - 0x80 : lead - 0xC0;
  // A lead byte covers two rows, the even one from trail 0x9F up: 0x889F gives row 16, cell 1, and
  // 0x8260 gives row 3, cell 33.
  if (trail >= 0x9F) return {2 * pair, trail - 0x9E};
  return {2 * pair - 1, trail - 0x3F - (trail >= 0x80 ? 1 : 0)};
}

bool isJisRow(int row) {
  return (row >= 1 && row <= 8) || (row >= 16 && row <= 84);
}

// The code of a full-width character of JIS X 0208, read back to the same character; nothing
// for any other, such as the code page's own additions of rows 13 and 89 on.
std::optional<uint16_t> jisCode(std::string_view character, const CodePage932& codePage) {
  const std::optional<std::string> bytes = codePage.encode(character);
  if (!bytes || bytes->size() != 2) return {};
  const auto code = static_cast<uint16_t>(static_cast<unsigned char>((*bytes)[0]) << 8 |
                                          static_cast<unsigned char>((*bytes)[1]));
  const auto [row, cell] = kuten(code);
  // kuten does its arithmetic on any two bytes, so encoding the result again exposes codes that
  // are no real cell.
  if (!isJisRow(row) || cell < 1 || cell > 94 || shiftJisCode(row, cell) != code) return {};
  // Where several characters encode to one code, only the one it decodes to is accepted.
  if (codePage.decodeDoubleByte(code) != std::string(character)) return {};
  return code;
}

OwnCharList fault(OwnCharsFault kind, std::string_view character = {}) {
  return {.fault = kind, .character = std::string(character), .list = {}};
}

}  // namespace

OwnCharList ownCharList(std::string_view utf8, const CodePage932& codePage) {
  std::vector<std::pair<uint16_t, std::string_view>> codes;
  std::set<uint16_t> given;
  for (std::string_view character : charactersOf(utf8)) {
    const std::optional<uint16_t> code = jisCode(character, codePage);
    if (!code) return fault(OwnCharsFault::NotFullWidth, character);
    if (!given.insert(*code).second) return fault(OwnCharsFault::Repeated, character);
    codes.emplace_back(*code, character);
  }
  if (codes.size() < static_cast<std::size_t>(MinCharCount)) return fault(OwnCharsFault::TooFew);
  if (codes.size() > static_cast<std::size_t>(CharCapacity)) return fault(OwnCharsFault::TooMany);
  // The codes are distinct here, so they alone settle the order.
  std::sort(codes.begin(), codes.end());
  OwnCharList own;
  own.list.CharCount = static_cast<int16_t>(codes.size());
  for (const auto& [code, character] : codes) own.list.CharList.emplace_back(character);
  own.list.CharDots.assign(codes.size(), 0);
  return own;
}

std::string ownCharsFileName(const CharDataBase& list) {
  // FNV-1a over the characters' bytes, each ended by a zero byte.
  uint64_t hash = 14695981039346656037ull;
  for (const std::string& character : list.CharList) {
    for (char byte : character) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    // A zero byte leaves the xor unchanged, so only the multiplication remains; it keeps "ab", "c"
    // apart from "a", "bc".
    hash *= 1099511628211ull;
  }
  char name[40];
  std::snprintf(name, sizeof name, "chars-%016llx.dat", static_cast<unsigned long long>(hash));
  return name;
}

}  // namespace zenbrio
