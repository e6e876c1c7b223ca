/*
 * Checks the name and the bytes of the text file made from a picture. The name comes from the
 * picture's name alone; the bytes come from a character grid encoded through a CodePage932, here a
 * small stand-alone table, so the expected bytes depend on no system converter.
 */
#include "core/text/result_file.h"

#include <gtest/gtest.h>

#include <map>

namespace zenbrio {
namespace {

// Two characters of the code page, and nothing else.
class TwoCharacters final : public CodePage932 {
 public:
  // The tests here only go from text to bytes, so decoding has nothing to offer.
  std::optional<std::string> decodeDoubleByte(uint16_t) const override { return std::nullopt; }
  std::optional<std::string> encode(std::string_view utf8) const override {
    static const std::map<std::string, std::string> codes = {{"亜", "\x88\x9f"},
                                                             {"熙", "\xea\xa4"}};
    std::string bytes;
    // Steps by three bytes because both known characters take three in UTF-8; a text with shorter
    // or longer characters would be cut in the wrong places.
    for (std::size_t at = 0; at < utf8.size(); at += 3) {
      const auto code = codes.find(std::string(utf8.substr(at, 3)));
      // One unknown character refuses the whole text, so no partial bytes come back.
      if (code == codes.end()) return std::nullopt;
      bytes += code->second;
    }
    return bytes;
  }
};

// Three-letter extensions give what they always gave; any other extension is dropped whole.
TEST(ResultFile, NameIsThePictureNameWithoutItsExtension) {
  const struct {
    const char* picture;
    const char* result;
  } cases[] = {
      {"cat.jpg", "cat.txt"},       {"CAT.JPG", "CAT.txt"},    {"cat.jpeg", "cat.txt"},
      {"猫の絵.gif", "猫の絵.txt"}, {"ねこ.ぎふ", "ねこ.txt"}, {"two.jpeg.bmp", "two.jpeg.txt"},
      {"cat", "cat.txt"},           {"ab", "ab.txt"},          {"猫", "猫.txt"},
      {"cat.", "cat.txt"},          {".jpg", ".txt"},          {"", ".txt"}};
  for (const auto& c : cases) EXPECT_EQ(resultName(c.picture), c.result) << c.picture;
  // The extension is passed without its dot.
  EXPECT_EQ(resultName("cat.jpeg", "html"), "cat.html");
}

// Takes the width first, while resize takes the lines first.
CellText grid(int chars, int lines) {
  CellText text;
  text.resize(lines, chars);
  return text;
}

TEST(ResultFile, EveryLineInCodePage932EndedByCrLf) {
  CellText state = grid(3, 2);
  const char* cells[2][3] = {{"亜", "熙", "亜"}, {"熙", "熙", "亜"}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) state.at(i, j) = cells[i][j];
  EXPECT_EQ(resultFileBytes(state, TwoCharacters()),
            std::string("\x88\x9f\xea\xa4\x88\x9f\r\n\xea\xa4\xea\xa4\x88\x9f\r\n"));
}

// Without lines there is no CR LF either, even though the grid is 10 characters wide.
TEST(ResultFile, NoLinesGiveAnEmptyFile) {
  EXPECT_EQ(resultFileBytes(grid(10, 0), TwoCharacters()), std::string());
}

// An empty optional, unlike the empty string of a grid without lines, means that no file can be
// made.
TEST(ResultFile, CharacterWithoutCodeGivesNoFile) {
  CellText state = grid(1, 1);
  state.at(0, 0) = "鯵";
  EXPECT_EQ(resultFileBytes(state, TwoCharacters()), std::nullopt);
}

}  // namespace
}  // namespace zenbrio
