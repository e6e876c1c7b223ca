#include "core/text/coloured_text.h"

#include <gtest/gtest.h>

#include "core/text/result_file.h"

namespace zenbrio {
namespace {

// Two lines of three characters: red, red, blue on the first, one grey on the second.
struct Fixture {
  CellText text;
  CellColours colours;
  Fixture() {
    text.resize(2, 3);
    colours.resize(2, 3);
    const char* cells[2][3] = {{"亜", "<", "鬱"}, {"一", "一", "一"}};
    const uint32_t paint[2][3] = {{0xFF0000, 0xFE0101, 0x0000FF}, {0x808080, 0x808080, 0x808080}};
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j) text.at(i, j) = cells[i][j], colours.at(i, j) = paint[i][j];
  }
};

TEST(ColouredText, OneEscapePerRunAndAResetAtEachLineEnd) {
  const Fixture f;
  const struct {
    ColourDepth depth;
    std::vector<std::string> lines;
  } cases[] = {
      // In true colour the two reds differ, so each gets its escape.
      {ColourDepth::TrueColour,
       {"\x1b[38;2;255;0;0m亜\x1b[38;2;254;1;1m<\x1b[38;2;0;0;255m鬱\x1b[0m",
        "\x1b[38;2;128;128;128m一一一\x1b[0m"}},
      // In the cube they are one colour: 196 is red, 21 blue, 102 the grey of level 2.
      {ColourDepth::Cube256,
       {"\x1b[38;5;196m亜<\x1b[38;5;21m鬱\x1b[0m", "\x1b[38;5;102m一一一\x1b[0m"}},
      // Bright red, blue, and the grey that xterm calls bright black.
      {ColourDepth::Standard16, {"\x1b[91m亜<\x1b[34m鬱\x1b[0m", "\x1b[90m一一一\x1b[0m"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(colouredLines(f.text, f.colours, c.depth), c.lines) << static_cast<int>(c.depth);
}

// Stripped of their escapes the lines are the plain text, character for character.
TEST(ColouredText, TheCharactersAreThePlainText) {
  const Fixture f;
  std::vector<std::string> lines = colouredLines(f.text, f.colours, ColourDepth::TrueColour);
  for (std::string& line : lines)
    for (std::size_t at; (at = line.find('\x1b')) != std::string::npos;)
      line.erase(at, line.find('m', at) - at + 1);
  EXPECT_EQ(lines, textLines(f.text));
}

TEST(ColouredText, StandardColoursByNearness) {
  EXPECT_EQ(colourEscape(0x000000, ColourDepth::Standard16), "\x1b[30m");
  EXPECT_EQ(colourEscape(0xC00000, ColourDepth::Standard16), "\x1b[31m");
  EXPECT_EQ(colourEscape(0xF0F0F0, ColourDepth::Standard16), "\x1b[37m");
  EXPECT_EQ(colourEscape(0xFAFAFA, ColourDepth::Standard16), "\x1b[97m");
  EXPECT_EQ(colourEscape(0x000000, ColourDepth::Cube256), "\x1b[38;5;16m");
  EXPECT_EQ(colourEscape(0xFFFFFF, ColourDepth::Cube256), "\x1b[38;5;231m");
}

}  // namespace
}  // namespace zenbrio
