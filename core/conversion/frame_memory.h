#pragma once

#include <cstdint>
#include <vector>

namespace zenbrio {

// What a sequence of frames carries from one frame to the next, so that still areas stay
// still: the database position each cell was given last. A cell keeps it while it stays
// within `keep` of the best character for the new frame; a cell that changes more takes the
// new best. In the standard fit every frame of a sequence draws by the cell's place, never
// from a running sequence, so equal cells give equal characters in every frame.
struct FrameMemory {
  std::vector<int> positions;  // line by line; empty before the first frame
  std::vector<bool> empty;     // by shape: the cells left blank, as the ground
  // The margin: below 0 the fit's own (StandardKeep or ShapeKeep), 0 none.
  double keep = -1;
};

// The margins are the smallest of those tried (0.005, 0.01, 0.02, 0.03, 0.04) under which two
// still photographs at 1080p, 120 characters a line, and the cat at 40 (smaller cells, more
// noise in each block), with fresh noise of sigma 3 grey levels in every frame, change no more
// than a quarter of a percent of their cells from any frame to the next (bench/frame_keep;
// with none, the standard fit changes about half of them).
// The standard fit's margin, as a share of the database's ink range: the ink of the character
// kept may lie this far from the ink of the one drawn for the cell's new level.
constexpr double StandardKeep = 0.03;
// The shape fit's margin, in the cost of a character in its cell (shape_mapping.cpp): the
// character kept may cost this much more than the new best.
constexpr double ShapeKeep = 0.03;
// How far, as a share of a black cell's darkness, a cell may cross the shape fit's bound of
// blank cells (ShapeFit::blank) before it turns blank or back.
constexpr double EmptyKeep = 0.01;

// The standard fit's pick among the ten positions above a cell's base position, by the cell's
// place alone: a hash of line and column, in [0, 10).
inline int placePick(int line, int column) {
  uint32_t h =
      static_cast<uint32_t>(line) * 0x9E3779B1u ^ static_cast<uint32_t>(column) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return static_cast<int>(h % 10u);
}

}  // namespace zenbrio
