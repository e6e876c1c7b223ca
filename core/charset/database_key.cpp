#include "core/charset/database_key.h"

#include <vector>

#include "core/charset/utf8.h"

namespace zenbrio {

namespace {

constexpr std::array<std::string_view, GroupCount> Marks = {"英", "数", "ひ", "カ",
                                                            "ギ", "ロ", "二"};
constexpr std::string_view Unticked = "＊";
constexpr int Kanji2 = 6;

constexpr std::array<std::string_view, GroupCount> Additions = {
    "＋英字",         "＋数字",       "＋ひらがな",     "＋カタカナ",
    "＋ギリシア文字", "＋ロシア文字", "＋第二水準漢字",
};

std::size_t declaredLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// The length of the UTF-8 character at the start of a text; a byte that begins no whole
// character stands alone.
std::size_t characterLength(std::string_view text) {
  const std::size_t length = declaredLength(static_cast<unsigned char>(text.front()));
  if (length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i)
    if (!isContinuationByte(text[i])) return 1;
  return length;
}

// The first `count` characters of a name, fewer when it is shorter.
std::vector<std::string_view> leadingCharacters(std::string_view name, std::size_t count) {
  std::vector<std::string_view> characters;
  while (!name.empty() && characters.size() < count) {
    const std::size_t length = characterLength(name);
    characters.push_back(name.substr(0, length));
    name.remove_prefix(length);
  }
  return characters;
}

}  // namespace

std::string_view groupMark(int k) {
  return Marks[static_cast<std::size_t>(k)];
}

std::string dataBaseFileName(const GroupChecks& checks) {
  std::string name;
  for (std::size_t k = 0; k < Marks.size(); ++k) name += isTicked(checks[k]) ? Marks[k] : Unticked;
  return name + ".dat";
}

std::array<bool, GroupCount> groupsOfName(std::string_view name) {
  const std::vector<std::string_view> characters = leadingCharacters(name, Marks.size());
  std::array<bool, GroupCount> groups{};
  for (std::size_t k = 0; k < characters.size(); ++k) groups[k] = characters[k] == Marks[k];
  return groups;
}

std::string describeDataBaseName(std::string_view name) {
  const std::array<bool, GroupCount> groups = groupsOfName(name);
  // The level-2 kanji come first, next to the level-1 kanji that every set holds.
  std::string description = "第一水準漢字";
  if (groups[Kanji2]) description += Additions[Kanji2];
  for (int k = 0; k < Kanji2; ++k)
    if (groups[k]) description += Additions[k];
  return description;
}

}  // namespace zenbrio
