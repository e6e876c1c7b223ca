#include "core/text/colour_pair_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>

#include "core/conversion/colour_space.h"
#include "core/conversion/parallel_shares.h"
#include "core/picture/pixel_view.h"
#include "core/text/palette_pairs.h"

namespace zenbrio {

namespace {

constexpr const char* Reset = "\x1b[0m";

// The decimal digits of every number below 256, which are all that escapes hold but for
// nothing: the escapes of a line are most of its bytes.
struct Digits {
  char text[3];
  unsigned char length;
};

constexpr std::array<Digits, 256> DigitsBelow256 = [] {
  std::array<Digits, 256> t{};
  for (unsigned n = 0; n < 256; ++n) {
    Digits& d = t[n];
    unsigned char length = 0;
    if (n >= 100) d.text[length++] = static_cast<char>('0' + n / 100);
    if (n >= 10) d.text[length++] = static_cast<char>('0' + n / 10 % 10);
    d.text[length++] = static_cast<char>('0' + n % 10);
    d.length = length;
  }
  return t;
}();

// A number of 256 or more in decimal at `at`; the end of its digits.
char* putLargeNumber(char* at, unsigned number) {
  return std::to_chars(at, at + std::numeric_limits<unsigned>::digits10 + 1, number).ptr;
}

// A number in decimal at `at`; the end of its digits.
inline char* putNumber(char* at, unsigned number) {
  if (number >= 256) return putLargeNumber(at, number);
  const Digits& d = DigitsBelow256[number];
  std::memcpy(at, d.text, 3);  // the digits, and what lies after them is written over
  return at + d.length;
}

template <std::size_t Size>
char* putText(char* at, const char (&text)[Size]) {
  std::memcpy(at, text, Size - 1);
  return at + Size - 1;
}

// The parameters of the escape for an ink (`paper` false) or a paper colour, at `at`.
char* putParameters(char* at, uint32_t value, ColourDepth depth, bool paper) {
  switch (depth) {
    case ColourDepth::TrueColour:
      at = paper ? putText(at, "48;2;") : putText(at, "38;2;");
      at = putNumber(at, static_cast<unsigned>(redOf(value)));
      *at++ = ';';
      at = putNumber(at, static_cast<unsigned>(greenOf(value)));
      *at++ = ';';
      return putNumber(at, static_cast<unsigned>(blueOf(value)));
    case ColourDepth::Cube256:
      at = paper ? putText(at, "48;5;") : putText(at, "38;5;");
      return putNumber(at, value);
    case ColourDepth::Standard16:
      break;
  }
  const unsigned n = value;
  return putNumber(at, (n < 8 ? 30 : 82) + n + (paper ? 10 : 0));
}

// Line `line` of the text, `shown` holding its cells' pairs.
std::string pairLine(const CellText& text, const std::vector<TerminalPair>& shown, int line,
                     ColourDepth depth) {
  std::string bytes;
  // Room for a true-colour escape before every character.
  bytes.reserve(static_cast<std::size_t>(text.chars()) * 40);
  bool started = false;
  TerminalPair current;
  for (int j = 0; j < text.chars(); ++j) {
    const TerminalPair pair = shown[static_cast<std::size_t>(j)];
    const bool ink = !started || pair.ink != current.ink;
    const bool paper = !started || pair.paper != current.paper;
    if (ink || paper) {
      // Made whole, then added to the line at once.
      char escape[64];
      char* at = putText(escape, "\x1b[");
      if (ink) at = putParameters(at, pair.ink, depth, false);
      if (ink && paper) *at++ = ';';
      if (paper) at = putParameters(at, pair.paper, depth, true);
      *at++ = 'm';
      bytes.append(escape, at);
    }
    started = true;
    current = pair;
    bytes += text.value(line, j);
  }
  if (started) bytes += Reset;
  return bytes;
}

// Every cell's pair as a palette shows it with each cell's error carried on.
CellGrid<TerminalPair> diffusedPairs(const CellColourPairs& pairs, ColourDepth depth) {
  CellGrid<TerminalPair> shown;
  shown.resize(pairs.lines(), pairs.chars());
  const CellGrid<PalettePair> palette = diffusedPalettePairs(pairs, depth);
  for (int i = 0; i < pairs.lines(); ++i)
    for (int j = 0; j < pairs.chars(); ++j) {
      const PalettePair p = palette.value(i, j);
      shown.at(i, j) = {static_cast<uint32_t>(p.ink), static_cast<uint32_t>(p.paper)};
    }
  return shown;
}

}  // namespace

TerminalPair terminalPair(const ColourPair& pair, ColourDepth depth) {
  if (depth == ColourDepth::TrueColour) return {pair.ink & 0xFFFFFF, pair.paper & 0xFFFFFF};
  const PalettePair p = nearestPalettePair(pair, depth);
  return {static_cast<uint32_t>(p.ink), static_cast<uint32_t>(p.paper)};
}

std::vector<std::string> colourPairLines(const CellText& text, const CellColourPairs& pairs,
                                         ColourDepth depth, bool carry) {
  std::vector<std::string> lines(static_cast<std::size_t>(std::max(text.lines(), 0)));
  // The carried errors run through the cells in order; else each cell's pair is its own, and
  // is found beside its line's text.
  const bool diffused = depth != ColourDepth::TrueColour && carry;
  CellGrid<TerminalPair> shown;
  if (diffused) shown = diffusedPairs(pairs, depth);
  const int threads = text.lines() * text.chars() >= ManyCells ? ConversionThreads : 1;
  inShares(text.lines(), threads, [&](int from, int to) {
    std::vector<TerminalPair> line(static_cast<std::size_t>(std::max(text.chars(), 0)));
    for (int i = from; i < to; ++i) {
      for (int j = 0; j < text.chars(); ++j)
        line[static_cast<std::size_t>(j)] = diffused || !pairs.contains(i, j)
                                                ? shown.value(i, j)
                                                : terminalPair(pairs.value(i, j), depth);
      lines[static_cast<std::size_t>(i)] = pairLine(text, line, i, depth);
    }
  });
  return lines;
}

}  // namespace zenbrio
