#pragma once

#include <vector>

#include "core/shape/gaussian_blur.h"
#include "core/shape/glyph_layouts.h"
#include "core/shape/window_sums.h"

namespace zenbrio {

// The picture as the reader's choice compares the text with it: the lightness of every block
// of every cell, 0 black to 1 white, over the grid's blocks row by row (chars x side wide,
// lines x side high).
struct BlockPicture {
  int lines = 0;
  int chars = 0;
  int side = 1;
  std::vector<float> lightness;
};

// The same picture in `side` blocks a cell side, fewer than its own: each block the mean of the
// finer blocks it overlaps, by the share of it that each covers.
BlockPicture coarserPicture(const BlockPicture& picture, int side);

// The text's render and its picture as a reader sees them under one blur, for the reader's
// choice: how like the picture, by the structural similarity (SSIM) of the windows around a
// cell, the render is with each character in that cell.
class ReaderRender {
 public:
  // `used`: every character a cell may take; `blur` in cells; `chosen`: the text at the start,
  // -1 where a cell is empty and shows the bare ground. `near`: the windows read are those whose
  // centres lie within this many blocks of the cell, or, -1, all that a change of it reaches.
  ReaderRender(const BlockPicture& picture, const GlyphLayouts& layouts,
               const std::vector<int>& used, double blur, bool lightInk, int near,
               const std::vector<int>& chosen, int threads);

  // How many cells apart, less one, cells must be to be chosen at once: no cell's reading then
  // reaches the ink of another's change (where `near` reads fewer windows, its faint edge aside);
  // as far, a change unsettles the cells around it.
  int cellsApart() const { return (readReach_ + inkReach_ + side_ - 1) / side_; }

  // Room for one cell's work, one per thread: planes of the cell's surroundings, and sums over
  // the windows that a change of the cell reaches.
  struct Room {
    explicit Room(const ReaderRender& render);
    std::vector<float> bare, picture, product, across, acrossInk, sums, likeness;
    WindowPlaces reach{};  // the windows read, inside the grid, among the cell's centres
  };

  // Makes ready to score characters in `cell`, which holds `current` (not empty): the render
  // without it, and its sums over the windows, worked out once for all candidates.
  void prepare(int cell, int current, Room& room) const;
  // The sum of SSIM over the windows that `cell` reaches with the character at `position` in
  // it, after prepare().
  float score(int position, Room& room) const;
  // The cell's character changed from `from` to `to`.
  void place(int cell, int from, int to);

 private:
  void blurPicture();
  void measurePatches(const std::vector<int>& used);
  void renderText(const std::vector<int>& chosen);
  void addPatch(int cell, int position, float sign);
  WindowPlaces reachOf(int top, int left) const;
  float& renderAt(int y, int x) {
    return render_[static_cast<std::size_t>(y + margin_) * static_cast<std::size_t>(padded_) +
                   static_cast<std::size_t>(x + margin_)];
  }
  float& seenAt(int y, int x) {
    return seen_[static_cast<std::size_t>(y + margin_) * static_cast<std::size_t>(padded_) +
                 static_cast<std::size_t>(x + margin_)];
  }
  const float* renderRow(int y, int x) const {
    return &render_[static_cast<std::size_t>(y + margin_) * static_cast<std::size_t>(padded_) +
                    static_cast<std::size_t>(x + margin_)];
  }
  const float* seenRow(int y, int x) const {
    return &seen_[static_cast<std::size_t>(y + margin_) * static_cast<std::size_t>(padded_) +
                  static_cast<std::size_t>(x + margin_)];
  }
  const float* patchOf(int position) const;
  const float* laidOutOf(int position) const;
  const float* patchSumsOf(int position) const;
  void sumsOverAll(Room& room) const;

  const BlockPicture& picture_;
  const GlyphLayouts& layouts_;
  GaussianBlur blur_;
  int threads_;
  int side_;
  int width_, height_;  // of the grid, in blocks
  int blurReach_;       // how far the blur spreads a block
  int window_;          // SSIM's window reaches this far from its centre
  int near_;            // how far from the cell, in blocks, the windows read lie; -1: all
  int readReach_;       // how far beyond the cell one cell's choice reads the render
  int inkReach_;        // how far a change must stay from another's reading; its ink beyond is
                        // faint, where only the windows near the cell are read
  int span_;            // the side of a character's blurred patch
  int local_;           // the side of what one cell's choice reads
  int centres_;         // the side of the windows that one cell's choice reaches
  int margin_;          // of the render beyond the grid
  int padded_;          // the render's width
  float background_;
  float inkSign_;
  std::vector<float> mean_, spread_;  // the picture's blur's, over the grid
  std::vector<float> seen_;           // the picture's blur, laid out as the render
  std::vector<int> slot_;             // each used character's place among the patches, or -1
  std::vector<float> patches_;        // span x span each
  std::vector<float> patchSums_;      // sums and squares over the centres x centres windows each
  // Each patch on a plane of the cell's surroundings, where only the windows near the cell are
  // read.
  std::vector<float> laidOut_;
  std::vector<float> render_;
};

}  // namespace zenbrio
