#include "core/text/colour_pair_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "core/conversion/colour_space.h"
#include "core/picture/pixel_view.h"
#include "core/text/palette_pairs.h"

namespace zenbrio {

namespace {

constexpr const char* Reset = "\x1b[0m";

// A number in decimal, straight onto the line: the escapes of a line are most of its bytes.
void appendNumber(std::string& bytes, unsigned number) {
  char digits[std::numeric_limits<unsigned>::digits10 + 1];
  bytes.append(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr);
}

// The parameters of the escape for an ink (`paper` false) or a paper colour.
void appendParameters(std::string& bytes, uint32_t value, ColourDepth depth, bool paper) {
  switch (depth) {
    case ColourDepth::TrueColour:
      bytes += paper ? "48;2;" : "38;2;";
      appendNumber(bytes, static_cast<unsigned>(redOf(value)));
      bytes += ';';
      appendNumber(bytes, static_cast<unsigned>(greenOf(value)));
      bytes += ';';
      appendNumber(bytes, static_cast<unsigned>(blueOf(value)));
      return;
    case ColourDepth::Cube256:
      bytes += paper ? "48;5;" : "38;5;";
      appendNumber(bytes, value);
      return;
    case ColourDepth::Standard16:
      break;
  }
  const unsigned n = value;
  appendNumber(bytes, (n < 8 ? 30 : 82) + n + (paper ? 10 : 0));
}

std::string pairLine(const CellText& text, const CellGrid<TerminalPair>& pairs, int line,
                     ColourDepth depth) {
  std::string bytes;
  // Room for a true-colour escape before every character.
  bytes.reserve(static_cast<std::size_t>(text.chars()) * 40);
  bool started = false;
  TerminalPair current;
  for (int j = 0; j < text.chars(); ++j) {
    const TerminalPair shown = pairs.value(line, j);
    const bool ink = !started || shown.ink != current.ink;
    const bool paper = !started || shown.paper != current.paper;
    if (ink || paper) {
      bytes += "\x1b[";
      if (ink) appendParameters(bytes, shown.ink, depth, false);
      if (ink && paper) bytes += ';';
      if (paper) appendParameters(bytes, shown.paper, depth, true);
      bytes += "m";
    }
    started = true;
    current = shown;
    bytes += text.value(line, j);
  }
  if (started) bytes += Reset;
  return bytes;
}

// Every cell's pair as the depth shows it, a palette's with each cell's error carried on unless
// `carry` is off.
CellGrid<TerminalPair> shownPairs(const CellColourPairs& pairs, ColourDepth depth, bool carry) {
  CellGrid<TerminalPair> shown;
  shown.resize(pairs.lines(), pairs.chars());
  if (depth == ColourDepth::TrueColour || !carry) {
    for (int i = 0; i < pairs.lines(); ++i)
      for (int j = 0; j < pairs.chars(); ++j)
        shown.at(i, j) = terminalPair(pairs.value(i, j), depth);
    return shown;
  }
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
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(text.lines()));
  const CellGrid<TerminalPair> shown = shownPairs(pairs, depth, carry);
  for (int i = 0; i < text.lines(); ++i) lines.push_back(pairLine(text, shown, i, depth));
  return lines;
}

}  // namespace zenbrio
