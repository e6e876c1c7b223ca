#include "core/text/palette_pairs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/conversion/colour_space.h"
#include "core/picture/pixel_view.h"
#include "core/text/carried_error.h"
#include "core/text/quick_oklab.h"

namespace zenbrio {

namespace {

constexpr std::array<uint32_t, 16> Standard = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// How each palette is searched and its errors carried on.
struct Tuning {
  // A difference of lightness counts for this share of one of hue or chroma of the same size in
  // OKLab: with few colours, a cell near in hue and a little off in lightness looks nearer the
  // picture than one right in lightness and of another hue.
  float lightWeight;
  // The share of each cell's error that is carried on to the cells after it, spread as Floyd
  // and Steinberg spread it.
  float carried;
};

// As the colour benchmark settled them on its pictures for tuning. The cube's colours lie near
// enough that its lightness is weighed as OKLab weighs it.
constexpr Tuning StandardTuning{.lightWeight = 0.5f, .carried = 0.6f};
constexpr Tuning CubeTuning{.lightWeight = 1.f, .carried = 0.8f};

// Palette entries nearest to each of a cell's colours that the cube's pair is looked for among.
constexpr std::size_t Nearest = 8;

Triple linearOfColour(uint32_t colour) {
  return {linearOf(redOf(colour)), linearOf(greenOf(colour)), linearOf(blueOf(colour))};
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

// A palette's colours by their place in it: their numbers, in light, in OKLab (for finding
// those near a colour) and in cone responses.
struct Palette {
  std::vector<int> numbers;
  std::vector<Triple> linear, lab, cones;
  Tuning tuning;
};

Palette paletteOf(int first, int last, Tuning tuning) {
  Palette p{.numbers = {}, .linear = {}, .lab = {}, .cones = {}, .tuning = tuning};
  for (int n = first; n <= last; ++n) {
    p.numbers.push_back(n);
    p.linear.push_back(linearOfColour(paletteColour(n)));
    p.lab.push_back(okLabOf(p.linear.back()));
    p.cones.push_back(quick::conesOf(p.linear.back()));
  }
  return p;
}

const Palette& paletteOf(ColourDepth depth) {
  static const Palette standard = paletteOf(0, 15, StandardTuning);
  static const Palette cube = paletteOf(16, 255, CubeTuning);
  return depth == ColourDepth::Cube256 ? cube : standard;
}

// What a cell shows, taken as its ink and paper mixed in light at two ink shares, the mean of
// the character's ink less and plus its spread: two mixtures whose mean and spread are the
// cell's.
struct Sought {
  Triple ink, paper;
  float shares[2];
  Triple mixes[2];
};

Triple mixed(float share, Triple a, Triple b) {
  return {share * a.x + (1 - share) * b.x, share * a.y + (1 - share) * b.y,
          share * a.z + (1 - share) * b.z};
}

Triple plus(Triple a, Triple b, float times) {
  return {a.x + times * b.x, a.y + times * b.y, a.z + times * b.z};
}

Triple clamped(Triple a) {
  return {std::clamp(a.x, 0.f, 1.f), std::clamp(a.y, 0.f, 1.f), std::clamp(a.z, 0.f, 1.f)};
}

// The cell sought with `error` added to its colours and its mixtures, in light, each within
// its bounds.
Sought soughtOf(const ColourPair& pair, Triple error = {}) {
  const float spread = std::sqrt(std::max(0.f, pair.coverSquare - pair.cover * pair.cover));
  Sought sought{.ink = clamped(plus(linearOfColour(pair.ink), error, 1)),
                .paper = clamped(plus(linearOfColour(pair.paper), error, 1)),
                .shares = {std::clamp(pair.cover - spread, 0.f, 1.f),
                           std::clamp(pair.cover + spread, 0.f, 1.f)},
                .mixes = {}};
  const Triple ink = linearOfColour(pair.ink), paper = linearOfColour(pair.paper);
  for (int k = 0; k < 2; ++k)
    sought.mixes[k] = clamped(plus(mixed(sought.shares[k], ink, paper), error, 1));
  return sought;
}

// The papers a pair is looked for among, by their cone responses, component by component,
// as many as a multiple of four (the last repeated, which never wins over itself).
struct Papers {
  std::vector<std::size_t> places;
  std::vector<float> l, m, s;

  void take(const Palette& palette, std::vector<std::size_t> chosen) {
    places = std::move(chosen);
    l.clear(), m.clear(), s.clear();
    for (std::size_t k = 0; k < (places.size() + 3) / 4 * 4; ++k) {
      const Triple& c = palette.cones[places[std::min(k, places.size() - 1)]];
      l.push_back(c.x), m.push_back(c.y), s.push_back(c.z);
    }
  }
};

// The errors of the pairs of the ink of cones `ink` with papers `from` to `from + 3` at ink
// share `a`, added into `errors`: each mixture in cones, its OKLab, its distance from `wanted`.
void addFourErrors(const Papers& papers, std::size_t from, Triple ink, float a, Triple wanted,
                   float lightWeight, float* errors) {
  quick::Four mixes;
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t p = from + k;
    mixes.l[k] = papers.l[p] + a * (ink.x - papers.l[p]);
    mixes.m[k] = papers.m[p] + a * (ink.y - papers.m[p]);
    mixes.s[k] = papers.s[p] + a * (ink.z - papers.s[p]);
  }
  const float l[4] = {wanted.x, wanted.x, wanted.x, wanted.x};
  const float am[4] = {wanted.y, wanted.y, wanted.y, wanted.y};
  const float b[4] = {wanted.z, wanted.z, wanted.z, wanted.z};
  float four[4];
  quick::distances(mixes, l, am, b, lightWeight, four);
  for (std::size_t k = 0; k < 4; ++k) errors[from + k] += four[k];
}

// The places of the `keep` palette colours nearest to `colour` in OKLab, nearest first.
std::vector<std::size_t> nearestPlaces(const Palette& palette, Triple colour, std::size_t keep) {
  const Triple lab = okLabOf(colour);
  std::vector<std::pair<float, std::size_t>> all;
  all.reserve(palette.lab.size());
  for (std::size_t k = 0; k < palette.lab.size(); ++k)
    all.push_back({squaredDistance(palette.lab[k], lab), k});
  keep = std::min(keep, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(keep), all.end());
  std::vector<std::size_t> places;
  for (std::size_t k = 0; k < keep; ++k) places.push_back(all[k].second);
  return places;
}

std::vector<std::size_t> everyPlace(const Palette& palette) {
  std::vector<std::size_t> places(palette.numbers.size());
  for (std::size_t k = 0; k < places.size(); ++k) places[k] = k;
  return places;
}

// The pair whose two mixtures come nearest to the two sought: of the sixteen, every ink with
// every paper; of the cube, those nearest the cell's ink with those nearest its paper. The
// first of the least error, inks first, in the order they are tried.
PalettePair nearestIn(const Palette& palette, const Sought& sought, Papers& papers) {
  const bool every = palette.numbers.size() <= 16;
  const std::vector<std::size_t> inks =
      every ? everyPlace(palette) : nearestPlaces(palette, sought.ink, Nearest);
  papers.take(palette, every ? everyPlace(palette) : nearestPlaces(palette, sought.paper, Nearest));
  Triple wanted[2];
  for (int k = 0; k < 2; ++k) wanted[k] = quick::labOfCones(quick::conesOf(sought.mixes[k]));
  std::vector<float> errors(papers.l.size());
  PalettePair best;
  float least = std::numeric_limits<float>::infinity();
  for (std::size_t ink : inks) {
    std::fill(errors.begin(), errors.end(), 0.f);
    for (int k = 0; k < 2; ++k)
      for (std::size_t from = 0; from < errors.size(); from += 4)
        addFourErrors(papers, from, palette.cones[ink], sought.shares[k], wanted[k],
                      palette.tuning.lightWeight, errors.data());
    for (std::size_t p = 0; p < papers.places.size(); ++p)
      if (errors[p] < least)
        least = errors[p], best = {palette.numbers[ink], palette.numbers[papers.places[p]]};
  }
  return best;
}

}  // namespace

uint32_t paletteColour(int number) {
  number = std::clamp(number, 0, 255);
  return number < 16 ? Standard[static_cast<std::size_t>(number)] : extendedColour(number);
}

PalettePair nearestPalettePair(const ColourPair& pair, ColourDepth depth) {
  Papers papers;
  return nearestIn(paletteOf(depth), soughtOf(pair), papers);
}

CellGrid<PalettePair> diffusedPalettePairs(const CellColourPairs& pairs, ColourDepth depth) {
  const Palette& palette = paletteOf(depth);
  const int lines = pairs.lines(), chars = pairs.chars();
  CellGrid<PalettePair> shown;
  shown.resize(lines, chars);
  Papers papers;
  CarriedError carried(chars, palette.tuning.carried);
  for (int i = 0; i < lines; ++i) {
    for (int j = 0; j < chars; ++j) {
      const Sought sought = soughtOf(pairs.value(i, j), carried.at(j));
      const PalettePair chosen = nearestIn(palette, sought, papers);
      shown.at(i, j) = chosen;
      // What the cell lacks on the whole, in light: its sought mean less the pair's.
      const float share = 0.5f * (sought.shares[0] + sought.shares[1]);
      carried.carry(j, plus(mixed(0.5f, sought.mixes[0], sought.mixes[1]),
                            mixed(share, linearOfColour(paletteColour(chosen.ink)),
                                  linearOfColour(paletteColour(chosen.paper))),
                            -1));
    }
    carried.nextLine();
  }
  return shown;
}

}  // namespace zenbrio
