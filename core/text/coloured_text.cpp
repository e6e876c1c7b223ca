/*
 * Turns a grid of characters and a matching grid of colours into strings with terminal escapes.
 * Each cell's colour becomes an escape at the chosen depth: directly, through the colour cube, or
 * by a search of the sixteen standard colours. Lines are built independently, so no colour carries
 * over from one to the next.
 */
#include "core/text/coloured_text.h"

#include <array>
#include <limits>

#include "core/picture/pixel_view.h"

namespace zenbrio {

namespace {

constexpr const char* Reset = "\x1b[0m";

// The nearest of the cube's six levels 0, 95, 135, 175, 215 and 255.
int cubeLevel(int value) {
  // 48 and 115 are the midpoints between neighbouring levels; above them the levels lie 40 apart,
  // so 128 gives (128 - 35) / 40 = 2, the level 135.
  if (value < 48) return 0;
  if (value < 115) return 1;
  return (value - 35) / 40;
}

// The cube's numbers start at 16 and red weighs most: 0xFF8000 has levels 5, 2 and 0, giving 16 +
// 180 + 12 = 208.
int cubeIndex(uint32_t colour) {
  return 16 + 36 * cubeLevel(redOf(colour)) + 6 * cubeLevel(greenOf(colour)) +
         cubeLevel(blueOf(colour));
}

// The sixteen standard colours as xterm draws them, in the order of their numbers.
constexpr std::array<uint32_t, 16> Standard = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

int distance(uint32_t a, uint32_t b) {
  const int r = redOf(a) - redOf(b);
  const int g = greenOf(a) - greenOf(b);
  const int bl = blueOf(a) - blueOf(b);
  return r * r + g * g + bl * bl;
}

int standardIndex(uint32_t colour) {
  int best = 0;
  int nearest = std::numeric_limits<int>::max();
  for (int k = 0; k < 16; ++k) {
    const int d = distance(colour, Standard[static_cast<std::size_t>(k)]);
    // Strictly less, so a tie keeps the lower number.
    if (d < nearest) nearest = d, best = k;
  }
  return best;
}

std::string colouredLine(const CellText& text, const CellColours& colours, int line,
                         ColourDepth depth) {
  std::string bytes;
  std::string current;
  for (int j = 0; j < text.chars(); ++j) {
    std::string escape = colourEscape(colours.value(line, j), depth);
    // Escapes are compared, not colours: at Cube256 both 0x000000 and 0x101010 give 16 and share
    // one escape. `current` starts empty, so the first cell writes one.
    if (escape != current) bytes += escape, current = std::move(escape);
    bytes += text.value(line, j);
  }
  if (!current.empty()) bytes += Reset;
  return bytes;
}

}  // namespace

std::string colourEscape(uint32_t colour, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::TrueColour:
      return "\x1b[38;2;" + std::to_string(redOf(colour)) + ";" + std::to_string(greenOf(colour)) +
             ";" + std::to_string(blueOf(colour)) + "m";
    case ColourDepth::Cube256:
      return "\x1b[38;5;" + std::to_string(cubeIndex(colour)) + "m";
    case ColourDepth::Standard16:
      break;
  }
  const int k = standardIndex(colour);
  // Numbers 0 to 7 become codes 30 to 37, and 8 to 15 become 90 to 97.
  return "\x1b[" + std::to_string(k < 8 ? 30 + k : 82 + k) + "m";
}

std::vector<std::string> colouredLines(const CellText& text, const CellColours& colours,
                                       ColourDepth depth) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(text.lines()));
  for (int i = 0; i < text.lines(); ++i) lines.push_back(colouredLine(text, colours, i, depth));
  return lines;
}

}  // namespace zenbrio
