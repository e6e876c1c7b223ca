#include "core/text/colour_pair_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/conversion/colour_space.h"
#include "core/picture/pixel_view.h"
#include "core/text/standard_colours.h"

namespace zenbrio {

namespace {

constexpr const char* Reset = "\x1b[0m";

// Palette entries nearest to a colour that a pair is looked for among.
constexpr std::size_t Nearest = 8;

struct Entry {
  int number;
  Triple lab;
  Triple linear;
};

Triple linearOfColour(uint32_t colour) {
  return {linearOf(redOf(colour)), linearOf(greenOf(colour)), linearOf(blueOf(colour))};
}

Triple mixed(float share, Triple a, Triple b) {
  return {share * a.x + (1 - share) * b.x, share * a.y + (1 - share) * b.y,
          share * a.z + (1 - share) * b.z};
}

// The 256-colour palette past its first sixteen, which terminals set as they like: the 6 x 6 x
// 6 cube and the 24 greys.
uint32_t extendedColour(int number) {
  if (number >= 232) {
    const uint32_t grey = static_cast<uint32_t>(8 + 10 * (number - 232));
    return grey << 16 | grey << 8 | grey;
  }
  static constexpr int Levels[6] = {0, 95, 135, 175, 215, 255};
  const int k = number - 16;
  return static_cast<uint32_t>(Levels[k / 36]) << 16 |
         static_cast<uint32_t>(Levels[k / 6 % 6]) << 8 | static_cast<uint32_t>(Levels[k % 6]);
}

const std::vector<Entry>& cube() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> made;
    made.reserve(240);
    for (int n = 16; n < 256; ++n)
      made.push_back({n, okLabOf(extendedColour(n)), linearOfColour(extendedColour(n))});
    return made;
  }();
  return entries;
}

// The `keep` palette entries nearest to `lab`, nearest first.
std::vector<std::pair<float, const Entry*>> nearestTo(const std::vector<Entry>& palette, Triple lab,
                                                      std::size_t keep) {
  std::vector<std::pair<float, const Entry*>> all;
  all.reserve(palette.size());
  for (const Entry& e : palette) all.push_back({squaredDistance(e.lab, lab), &e});
  keep = std::min(keep, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(keep), all.end(),
                    [](const auto& a, const auto& b) {
                      return a.first < b.first ||
                             (a.first == b.first && a.second->number < b.second->number);
                    });
  all.resize(keep);
  return all;
}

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

// Every cell's pair as the depth shows it; the sixteen colours with each cell's error carried
// on to its neighbours, which the larger palettes need little.
CellGrid<TerminalPair> shownPairs(const CellColourPairs& pairs, ColourDepth depth) {
  CellGrid<TerminalPair> shown;
  shown.resize(pairs.lines(), pairs.chars());
  if (depth == ColourDepth::Standard16) {
    const CellGrid<StandardPair> standard = diffusedStandardPairs(pairs);
    for (int i = 0; i < pairs.lines(); ++i)
      for (int j = 0; j < pairs.chars(); ++j) {
        const StandardPair p = standard.value(i, j);
        shown.at(i, j) = {static_cast<uint32_t>(p.ink), static_cast<uint32_t>(p.paper)};
      }
    return shown;
  }
  for (int i = 0; i < pairs.lines(); ++i)
    for (int j = 0; j < pairs.chars(); ++j) shown.at(i, j) = terminalPair(pairs.value(i, j), depth);
  return shown;
}

}  // namespace

TerminalPair terminalPair(const ColourPair& pair, ColourDepth depth) {
  if (depth == ColourDepth::TrueColour) return {pair.ink & 0xFFFFFF, pair.paper & 0xFFFFFF};
  if (depth == ColourDepth::Standard16) {
    const StandardPair p = nearestStandardPair(pair);
    return {static_cast<uint32_t>(p.ink), static_cast<uint32_t>(p.paper)};
  }
  // The cell drawn by a pair is seen as its ink and paper mixed in light by the character's ink
  // share: taken at two shares, its mean less and plus its spread, each mixture is compared with
  // the cell's own in OKLab. So a pair is judged by what the cell shows, and two colours the
  // palette holds may stand for one it lacks. Those nearest each colour are tried.
  const std::vector<Entry>& palette = cube();
  const float spread = std::sqrt(std::max(0.f, pair.coverSquare - pair.cover * pair.cover));
  const float shares[2] = {std::clamp(pair.cover - spread, 0.f, 1.f),
                           std::clamp(pair.cover + spread, 0.f, 1.f)};
  const Triple ink = linearOfColour(pair.ink), paper = linearOfColour(pair.paper);
  Triple wanted[2];
  for (int k = 0; k < 2; ++k) wanted[k] = okLabOf(mixed(shares[k], ink, paper));
  const auto inks = nearestTo(palette, okLabOf(pair.ink), Nearest);
  const auto papers = nearestTo(palette, okLabOf(pair.paper), Nearest);
  TerminalPair best;
  float least = std::numeric_limits<float>::infinity();
  for (const auto& [inkGap, i] : inks)
    for (const auto& [paperGap, p] : papers) {
      float error = 0;
      for (int k = 0; k < 2; ++k)
        error += squaredDistance(okLabOf(mixed(shares[k], i->linear, p->linear)), wanted[k]);
      if (error < least)
        least = error, best = {static_cast<uint32_t>(i->number), static_cast<uint32_t>(p->number)};
    }
  return best;
}

std::vector<std::string> colourPairLines(const CellText& text, const CellColourPairs& pairs,
                                         ColourDepth depth) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(text.lines()));
  const CellGrid<TerminalPair> shown = shownPairs(pairs, depth);
  for (int i = 0; i < text.lines(); ++i) lines.push_back(pairLine(text, shown, i, depth));
  return lines;
}

}  // namespace zenbrio
