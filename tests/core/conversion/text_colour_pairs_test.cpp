#include "core/conversion/text_colour_pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zenbrio {
namespace {

// A character of three bytes, as the databases' kanji are.
std::string kanji(int k) {
  const unsigned code = 0x4E00u + static_cast<unsigned>(k);
  return {static_cast<char>(0xE0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3F)),
          static_cast<char>(0x80 | (code & 0x3F))};
}

// Every cell's position is its character's first in the database, and 0 for a character the
// database does not hold: over a database of many characters, some held twice, one a byte
// long and one the start of another's bytes, and a text of every one of them and of others.
TEST(CellPositions, EachCellIsItsCharactersFirstPosition) {
  CharDataBase dataBase;
  for (int k = 0; k < 700; ++k) dataBase.CharList.push_back(kanji(k * 3 % 700));
  dataBase.CharList.push_back(kanji(5));
  dataBase.CharList.insert(dataBase.CharList.begin() + 3, kanji(650));
  dataBase.CharList.push_back("A");
  dataBase.CharList.push_back(kanji(9).substr(0, 2));
  std::vector<std::string> characters = dataBase.CharList;
  for (const char* absent : {"", "B", "AA"}) characters.push_back(absent);
  characters.push_back(kanji(800));
  // Enough cells for the lines to be shared out among threads, which find the same.
  CellText text;
  const int chars = 13;
  text.resize(331, chars);
  for (int k = 0; k < text.lines() * chars; ++k)
    text.at(k / chars, k % chars) = characters[static_cast<std::size_t>(k) % characters.size()];
  const std::vector<int> positions = cellPositions(text, dataBase);
  ASSERT_EQ(positions.size(), static_cast<std::size_t>(text.lines() * chars));
  for (std::size_t k = 0; k < positions.size(); ++k) {
    const std::string character =
        text.value(static_cast<int>(k) / chars, static_cast<int>(k) % chars);
    const auto first = std::find(dataBase.CharList.begin(), dataBase.CharList.end(), character);
    const int expected =
        first == dataBase.CharList.end() ? 0 : static_cast<int>(first - dataBase.CharList.begin());
    ASSERT_EQ(positions[k], expected) << k;
  }
  EXPECT_EQ(cellPositions(text, dataBase, 8), positions);
}

}  // namespace
}  // namespace zenbrio
