#include "core/text/colour_pair_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/conversion/colour_space.h"
#include "core/picture/pixel_view.h"
#include "core/text/palette_pairs.h"

namespace zenbrio {

namespace {

constexpr const char* Reset = "\x1b[0m";

std::string rgbText(uint32_t colour) {
  return std::to_string(redOf(colour)) + ";" + std::to_string(greenOf(colour)) + ";" +
         std::to_string(blueOf(colour));
}

// The parameters of the escape for an ink (`paper` false) or a paper colour.
std::string parameters(uint32_t value, ColourDepth depth, bool paper) {
  switch (depth) {
    case ColourDepth::TrueColour:
      return (paper ? "48;2;" : "38;2;") + rgbText(value);
    case ColourDepth::Cube256:
      return (paper ? "48;5;" : "38;5;") + std::to_string(value);
    case ColourDepth::Standard16:
      break;
  }
  const int n = static_cast<int>(value);
  return std::to_string((n < 8 ? 30 : 82) + n + (paper ? 10 : 0));
}

std::string pairLine(const CellText& text, const CellGrid<TerminalPair>& pairs, int line,
                     ColourDepth depth) {
  std::string bytes;
  bool started = false;
  TerminalPair current;
  for (int j = 0; j < text.chars(); ++j) {
    const TerminalPair shown = pairs.value(line, j);
    const bool ink = !started || shown.ink != current.ink;
    const bool paper = !started || shown.paper != current.paper;
    if (ink || paper) {
      bytes += "\x1b[";
      if (ink) bytes += parameters(shown.ink, depth, false);
      if (ink && paper) bytes += ";";
      if (paper) bytes += parameters(shown.paper, depth, true);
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
