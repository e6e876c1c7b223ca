#include "core/shape/glyph_layout_bytes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

#include "core/conversion/parallel_shares.h"
#include "core/database/database_builder.h"
#include "core/shape/byte_fields.h"

namespace zenbrio {

namespace {

constexpr std::string_view Magic = "ZBGLYPHL";
constexpr uint32_t Version = 1;
// No font is found under a longer path.
constexpr uint32_t MaxFontPath = 4096;

// The pixel area of each block of one side on the glyph canvas, row by row.
std::vector<int> blockAreas(int side) {
  std::vector<int> areas;
  for (int by = 0; by < side; ++by)
    for (int bx = 0; bx < side; ++bx)
      areas.push_back((blockStart(bx + 1, side, GlyphSide) - blockStart(bx, side, GlyphSide)) *
                      (blockStart(by + 1, side, GlyphSide) - blockStart(by, side, GlyphSide)));
  return areas;
}

// Bytes of each count of a side: one where no block of it holds more than 255 pixels (the
// sides from 4 up), which halves the file, else two.
std::size_t countWidth(int side) {
  const std::vector<int> areas = blockAreas(side);
  return *std::max_element(areas.begin(), areas.end()) <= 255 ? 1 : 2;
}

// A count of `Width` bytes, fixed per side so that the loops over a side run without a branch.
template <std::size_t Width>
int countAt(const unsigned char* at) {
  if constexpr (Width == 1)
    return at[0];
  else
    return at[0] | at[1] << 8;
}

// Where each side's counts begin, side after side, and where the last ends.
std::array<std::size_t, MaxLayoutSide + 2> sideStarts(std::size_t characters) {
  std::array<std::size_t, MaxLayoutSide + 2> starts{};
  for (int side = 1; side <= MaxLayoutSide; ++side) {
    const std::size_t k = static_cast<std::size_t>(side);
    starts[k + 1] = starts[k] + characters * k * k * countWidth(side);
  }
  return starts;
}

void writeOrigin(ByteWriter& out, const LayoutOrigin& origin) {
  out.number(origin.dataBase.size);
  out.number(origin.dataBase.stamp);
  out.number(origin.font.size);
  out.number(origin.font.stamp);
  out.number(static_cast<uint32_t>(origin.fontPath.size()));
  out.bytes(origin.fontPath);
}

bool readOrigin(ByteReader& in, LayoutOrigin& origin) {
  uint32_t pathLength = 0;
  std::string_view path;
  if (!(in.number(origin.dataBase.size) && in.number(origin.dataBase.stamp) &&
        in.number(origin.font.size) && in.number(origin.font.stamp) && in.number(pathLength)))
    return false;
  if (pathLength > MaxFontPath || !in.bytes(pathLength, path)) return false;
  origin.fontPath = std::string(path);
  return true;
}

// The shares were measured as ink / area, so the product lies within a rounding of the ink.
// Side by side, each side's characters in turn: reading one side is then one run of memory.
std::string countBytes(const GlyphLayouts& layouts) {
  ByteWriter out;
  for (int side = 1; side <= MaxLayoutSide; ++side) {
    const std::vector<int> areas = blockAreas(side);
    const bool oneByte = countWidth(side) == 1;
    const float* shares = layouts.of(side, 0);
    for (int position = 0; position < layouts.count(); ++position)
      for (int b = 0; b < side * side; ++b, ++shares) {
        const long ink = std::lround(*shares * areas[static_cast<std::size_t>(b)]);
        if (oneByte)
          out.number(static_cast<uint8_t>(ink));
        else
          out.number(static_cast<uint16_t>(ink));
      }
  }
  return std::move(out.text());
}

// The most ink of each block over all characters, then those against the areas: a loop the
// compiler turns into wide maxima, since a whole file is checked on every run.
template <std::size_t Width>
bool sideFits(const unsigned char* byte, std::size_t characters, const std::vector<int>& areas) {
  // Maxima of bytes in bytes, which even the baseline instruction set does 16 at a time; on
  // the stack, where the counts cannot alias them.
  using Count = std::conditional_t<Width == 1, unsigned char, int>;
  constexpr std::size_t MostBlocks = std::size_t{MaxLayoutSide} * MaxLayoutSide;
  std::array<Count, MostBlocks> most{};
  for (std::size_t p = 0; p < characters; ++p, byte += Width * areas.size())
    for (std::size_t b = 0; b < areas.size(); ++b)
      most[b] = std::max(most[b], static_cast<Count>(countAt<Width>(byte + Width * b)));
  for (std::size_t b = 0; b < areas.size(); ++b)
    if (most[b] > areas[b]) return false;
  return true;
}

bool sideFits(std::string_view counts, std::size_t characters, int side) {
  const std::vector<int> areas = blockAreas(side);
  const unsigned char* at = reinterpret_cast<const unsigned char*>(counts.data()) +
                            sideStarts(characters)[static_cast<std::size_t>(side)];
  return countWidth(side) == 1 ? sideFits<1>(at, characters, areas)
                               : sideFits<2>(at, characters, areas);
}

// Whether the counts match `hash` and every count fits its block: the hash and each side are
// checked apart, on up to `threads` threads, since a whole file takes a while.
bool countsSound(std::string_view counts, std::size_t characters, uint64_t hash, int threads) {
  std::array<bool, MaxLayoutSide + 1> sound{};  // the hash's, then each side's
  inShares(MaxLayoutSide + 1, threads, [&](int from, int to) {
    for (int check = from; check < to; ++check)
      sound[static_cast<std::size_t>(check)] =
          check == 0 ? contentHash(counts) == hash : sideFits(counts, characters, check);
  });
  return std::all_of(sound.begin(), sound.end(), [](bool ok) { return ok; });
}

template <std::size_t Width>
void sideShares(const unsigned char* byte, std::size_t characters, const std::vector<int>& areas,
                float* share) {
  for (std::size_t p = 0; p < characters; ++p, byte += Width * areas.size())
    for (std::size_t b = 0; b < areas.size(); ++b, ++share)
      // As the measurement divides, so that the same floats come out.
      *share = static_cast<float>(countAt<Width>(byte + Width * b)) / static_cast<float>(areas[b]);
}

std::vector<float> sharesOfSide(std::string_view counts, std::size_t characters, int side) {
  const std::vector<int> areas = blockAreas(side);
  std::vector<float> shares(characters * areas.size());
  const auto* byte = reinterpret_cast<const unsigned char*>(counts.data()) +
                     sideStarts(characters)[static_cast<std::size_t>(side)];
  if (countWidth(side) == 1)
    sideShares<1>(byte, characters, areas, shares.data());
  else
    sideShares<2>(byte, characters, areas, shares.data());
  return shares;
}

}  // namespace

uint64_t contentHash(std::string_view bytes) {
  uint64_t hash = 0x9E3779B97F4A7C15u ^ bytes.size();
  const auto mix = [&hash](uint64_t word) {
    // Each step is a bijection of the hash for a given word, so one changed word always shows.
    hash = (hash ^ word) * 0x100000001B3u;
    hash ^= hash >> 32;
  };
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    mix(word);
  }
  uint64_t tail = 0;
  std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  mix(tail);
  return hash;
}

uint64_t glyphLayoutsHash(const GlyphLayouts& layouts) {
  return contentHash(countBytes(layouts));
}

std::string glyphLayoutBytes(const GlyphLayouts& layouts, const LayoutOrigin& origin) {
  const std::string counts = countBytes(layouts);
  ByteWriter out;
  out.bytes(Magic);
  out.number(Version);
  writeOrigin(out, origin);
  out.number(static_cast<uint32_t>(GlyphSide));
  out.number(static_cast<uint32_t>(MaxLayoutSide));
  out.number(static_cast<uint32_t>(layouts.count()));
  out.number(contentHash(counts));
  out.bytes(counts);
  return std::move(out.text());
}

std::optional<LayoutFile> readGlyphLayoutFile(std::string bytes, int threads) {
  ByteReader in(bytes);
  std::string_view magic;
  uint32_t version = 0, canvas = 0, sides = 0, count = 0;
  LayoutFile file;
  if (!in.bytes(Magic.size(), magic) || magic != Magic || !in.number(version) ||
      version != Version || !readOrigin(in, file.origin) || !in.number(canvas) ||
      !in.number(sides) || !in.number(count) || !in.number(file.hash))
    return std::nullopt;
  if (canvas != GlyphSide || sides != MaxLayoutSide ||
      in.rest().size() != sideStarts(count)[MaxLayoutSide + 1] ||
      !countsSound(in.rest(), count, file.hash, threads))
    return std::nullopt;
  file.count = count;
  // The file's bytes are kept whole rather than copied: the counts are its end.
  const std::size_t start = bytes.size() - in.rest().size();
  file.bytes = std::make_shared<const std::string>(std::move(bytes));
  file.counts = std::string_view(*file.bytes).substr(start);
  return file;
}

std::optional<KeptLayouts> layoutsOfFile(const LayoutFile& file,
                                         const std::vector<std::string>& characters) {
  if (file.count != characters.size()) return std::nullopt;
  KeptLayouts kept{.origin = file.origin, .layouts = {}, .hash = file.hash};
  // The copy of the file holds its counts' memory for as long as the layouts are in use.
  kept.layouts = GlyphLayouts(
      characters, [file](int side) { return sharesOfSide(file.counts, file.count, side); });
  return kept;
}

std::optional<KeptLayouts> parseGlyphLayouts(std::string bytes,
                                             const std::vector<std::string>& characters,
                                             int threads) {
  const std::optional<LayoutFile> file = readGlyphLayoutFile(std::move(bytes), threads);
  if (!file) return std::nullopt;
  return layoutsOfFile(*file, characters);
}

}  // namespace zenbrio
