#include "core/text/colour_pair_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/html_page.h"

namespace zenbrio {
namespace {

CellText textOf(int lines, int chars, const std::string& character) {
  CellText text;
  text.resize(lines, chars);
  for (int i = 0; i < lines; ++i)
    for (int j = 0; j < chars; ++j) text.at(i, j) = character;
  return text;
}

ColourPair pairOf(uint32_t ink, uint32_t paper) {
  return {ink, paper, 0.3f, 0.3f};
}

// One escape of both colours to start each line, one of the colour alone that changes, none
// where neither does, and a reset at the end.
TEST(ColourPairText, EachChangeIsWrittenOnceAndEachLineEndsReset) {
  const CellText text = textOf(2, 4, "字");
  CellColourPairs pairs;
  pairs.resize(2, 4);
  const uint32_t a = 0x102030, b = 0xFFFFFF, c = 0x000000;
  const ColourPair row[4] = {pairOf(a, a), pairOf(a, a), pairOf(a, b), pairOf(c, b)};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 4; ++j) pairs.at(i, j) = row[j];
  const std::string line =
      "\x1b[38;2;16;32;48;48;2;16;32;48m字字\x1b[48;2;255;255;255m字\x1b[38;2;0;0;0m字\x1b[0m";
  EXPECT_EQ(colourPairLines(text, pairs, ColourDepth::TrueColour),
            (std::vector<std::string>{line, line}));
}

// The palettes' own colours are their own numbers, the ink's and the paper's apart.
TEST(ColourPairText, PaletteColoursKeepTheirNumbers) {
  const struct {
    ColourDepth depth;
    uint32_t ink, paper;
    TerminalPair shown;
  } cases[] = {
      {ColourDepth::Cube256, 0xFF0000, 0x0000FF, {196, 21}},
      {ColourDepth::Cube256, 0x080808, 0xEEEEEE, {232, 255}},
      {ColourDepth::Standard16, 0xFF0000, 0x0000EE, {9, 4}},
      {ColourDepth::Standard16, 0xFFFFFF, 0x000000, {15, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(terminalPair(pairOf(c.ink, c.paper), c.depth), c.shown) << c.ink;
  const CellText text = textOf(1, 1, "字");
  CellColourPairs pairs;
  pairs.resize(1, 1);
  pairs.at(0, 0) = pairOf(0xFF0000, 0x0000EE);
  EXPECT_EQ(colourPairLines(text, pairs, ColourDepth::Standard16)[0], "\x1b[91;44m字\x1b[0m");
  EXPECT_EQ(colourPairLines(text, pairs, ColourDepth::Cube256)[0],
            "\x1b[38;5;196;48;5;21m字\x1b[0m");
}

// Of a palette, a cell's error is carried on to the cells after it, so that changing the first
// cell changes the rest; without carrying, each cell's pair is its own, and an even line keeps
// one pair.
TEST(ColourPairText, WithoutCarryingEachCellsPairIsItsOwn) {
  const CellText text = textOf(2, 6, "字");
  CellColourPairs pairs;
  pairs.resize(2, 6);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 6; ++j) pairs.at(i, j) = pairOf(0x808040, 0x305070);
  CellColourPairs changed = pairs;
  changed.at(0, 0) = pairOf(0xFFFFFF, 0xFFFFFF);
  for (ColourDepth depth : {ColourDepth::Standard16, ColourDepth::Cube256}) {
    EXPECT_NE(colourPairLines(text, pairs, depth)[1], colourPairLines(text, changed, depth)[1]);
    const std::vector<std::string> own = colourPairLines(text, pairs, depth, false);
    EXPECT_EQ(own[1], colourPairLines(text, changed, depth, false)[1]);
    // An even line without carrying: one escape for all its cells.
    EXPECT_EQ(own[1], own[1].substr(0, own[1].find("字")) + "字字字字字字\x1b[0m");
  }
}

// Texts large enough to be written on several threads: each line as it reads written alone
// (a line is written on one thread), of odd widths and of one character a line, with runs of
// equal colours that cross the lines and characters that vary.
TEST(ColourPairText, ALargeTextReadsAsItsLinesWrittenAlone) {
  const struct { int lines, chars; } sizes[] = {{41, 101}, {4099, 1}, {3, 1367}};
  const char* characters[] = {"字", "鬱", "　", "ア"};
  for (const auto& size : sizes) {
    CellText text;
    text.resize(size.lines, size.chars);
    CellColourPairs pairs;
    pairs.resize(size.lines, size.chars);
    for (int i = 0; i < size.lines; ++i)
      for (int j = 0; j < size.chars; ++j) {
        const unsigned k = static_cast<unsigned>(i * size.chars + j);
        text.at(i, j) = characters[k * 7 % 11 % 4];
        pairs.at(i, j) = pairOf((k / 3) * 0x10305u & 0xFFFFFF, (k / 5) * 0x70503u & 0xFFFFFF);
      }
    for (ColourDepth depth :
         {ColourDepth::TrueColour, ColourDepth::Cube256, ColourDepth::Standard16}) {
      const std::vector<std::string> lines = colourPairLines(text, pairs, depth, false);
      ASSERT_EQ(lines.size(), static_cast<std::size_t>(size.lines));
      for (int i = 0; i < size.lines; ++i) {
        CellText line;
        line.resize(1, size.chars);
        CellColourPairs linePairs;
        linePairs.resize(1, size.chars);
        for (int j = 0; j < size.chars; ++j) {
          line.at(0, j) = text.value(i, j);
          linePairs.at(0, j) = pairs.value(i, j);
        }
        ASSERT_EQ(lines[static_cast<std::size_t>(i)],
                  colourPairLines(line, linePairs, depth, false)[0])
            << size.lines << " x " << size.chars << ", line " << i;
      }
    }
  }
}

// Every cell in colours of its own, 120 a line: the page is at most four times the plain one.
TEST(ColourPairText, APageOfTwoColoursStaysSmall) {
  const CellText text = textOf(60, 120, "鬱");
  CellColourPairs pairs;
  pairs.resize(60, 120);
  for (int i = 0; i < 60; ++i)
    for (int j = 0; j < 120; ++j)
      pairs.at(i, j) = pairOf(static_cast<uint32_t>(i * 4099 + j * 131),
                              static_cast<uint32_t>(j * 7919 + i * 17));
  const std::string plain = htmlPage(text, {"p.jpg", false, nullptr, nullptr});
  const std::string paired = htmlPage(text, {"p.jpg", false, nullptr, &pairs});
  EXPECT_LE(paired.size(), 4 * plain.size());
  EXPECT_NE(paired.find("url(data:image/png;base64,iVBORw0KGgo"), std::string::npos);
}

}  // namespace
}  // namespace zenbrio
