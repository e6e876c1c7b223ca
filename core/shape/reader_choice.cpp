#include "core/shape/reader_choice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "core/conversion/parallel_shares.h"
#include "core/shape/gaussian_blur.h"
#include "core/shape/window_sums.h"

namespace zenbrio {

namespace {

std::size_t unsign(int index) {
  return static_cast<std::size_t>(index);
}

// SSIM's constants for values 0 to 1.
constexpr float C1 = 0.01f * 0.01f, C2 = 0.03f * 0.03f;

// How far SSIM's window reaches from its centre, in blocks: the reader's 7 pixels of a 16-pixel
// cell, 1 or 2 blocks in cells of up to MaxLayoutSide blocks.
int windowRadius(int side) {
  return std::clamp(static_cast<int>(std::lround(7.0 * side / 32.0)), 1, 2);
}

class ReaderChoice {
 public:
  ReaderChoice(const BlockPicture& picture, const GlyphLayouts& layouts,
               const CellCandidates& candidates, std::vector<int> chosen, ReaderSight sight,
               int own, int threads)
      : picture_(picture),
        layouts_(layouts),
        candidates_(candidates),
        own_(std::min(own, candidates.keep)),
        near_(sight.near),
        blur_(sight.blur * picture.side, threads),
        threads_(threads),
        side_(picture.side),
        width_(picture.chars * picture.side),
        height_(picture.lines * picture.side),
        blurReach_(blur_.radius()),
        window_(windowRadius(picture.side)),
        readReach_(near_ < 0 ? blurReach_ + 2 * window_
                             : std::min(blurReach_ + 2 * window_, near_ + window_)),
        inkReach_(near_ < 0 ? blurReach_ : std::min(blurReach_, near_)),
        span_(picture.side + 2 * blurReach_),
        local_(span_ + 4 * window_),
        centres_(span_ + 2 * window_),
        margin_(blurReach_ + 2 * window_),
        padded_(width_ + 2 * margin_),
        background_(sight.lightInk ? 0.f : 1.f),
        inkSign_(sight.lightInk ? 1.f : -1.f),
        chosen_(std::move(chosen)),
        drawn_(chosen_),
        unsettled_(chosen_.size(), 1) {
    blurPicture();
    measurePatches();
    renderText();
  }

  // Every unsettled cell chosen again once; whether any changed. Cells `stride` apart along
  // both sides do not read what the others' changes write, so each such set is chosen on
  // several threads at once against the render as the set found it, and the set's changes are
  // drawn after it in the grid's order: the same result on any number of threads.
  bool sweep() {
    const int stride = 1 + (readReach_ + inkReach_ + side_ - 1) / side_;
    bool changed = false;
    for (int fromLine = 0; fromLine < stride; ++fromLine)
      for (int fromChar = 0; fromChar < stride; ++fromChar) {
        const int lines = (picture_.lines - fromLine + stride - 1) / stride;
        inShares(lines, threads_, [&](int from, int to) {
          Room room(local_, centres_);
          for (int n = from; n < to; ++n)
            for (int j = fromChar; j < picture_.chars; j += stride) {
              const std::size_t cell = unsign((fromLine + n * stride) * picture_.chars + j);
              if (unsettled_[cell] != 0) {
                unsettled_[cell] = 0;
                chooseCell(static_cast<int>(cell), room);
              }
            }
        });
        for (int i = fromLine; i < picture_.lines; i += stride)
          for (int j = fromChar; j < picture_.chars; j += stride)
            changed = drawChange(i * picture_.chars + j) || changed;
      }
    return changed;
  }

  const std::vector<int>& chosen() const { return chosen_; }

 private:
  // Room for one cell's work, one per thread: planes of the cell's surroundings, and sums over
  // the windows that a change of the cell reaches.
  struct Room {
    Room(int local, int centres)
        : bare(unsign(local * local)),
          picture(unsign(local * local)),
          product(unsign(local * local), 0.f),
          across(unsign(local * centres), 0.f),
          acrossInk(unsign(local * centres), 0.f),
          sums(unsign(8 * centres * centres)),
          likeness(unsign(centres)) {}
    std::vector<float> bare, picture, product, across, acrossInk, sums, likeness;
  };

  float& renderAt(int y, int x) { return render_[unsign((y + margin_) * padded_ + x + margin_)]; }
  float& seenAt(int y, int x) { return seen_[unsign((y + margin_) * padded_ + x + margin_)]; }

  // The picture blurred, each window's mean and spread kept for every block of the grid.
  void blurPicture() {
    std::vector<float> blurred = picture_.lightness;
    blur_.applyMean(blurred.data(), width_, height_);
    windowMeansAndSpreads(blurred, width_, height_, window_, threads_, mean_, spread_);
    // Laid out as the render is, running on beyond the grid as its edges.
    seen_.resize(unsign(padded_ * (height_ + 2 * margin_)));
    inShares(height_ + 2 * margin_, threads_, [&](int from, int to) {
      for (int y = from - margin_; y < to - margin_; ++y) {
        const float* row = &blurred[unsign(std::clamp(y, 0, height_ - 1) * width_)];
        float* out = &seenAt(y, -margin_);
        for (int x = -margin_; x < width_ + margin_; ++x)
          out[x + margin_] = row[std::clamp(x, 0, width_ - 1)];
      }
    });
  }

  // Each candidate's ink, blurred, over its cell and as far around as the blur reaches, and its
  // sums and sums of squares over the windows it reaches, worked out once for every cell.
  void measurePatches() {
    slot_.assign(unsign(layouts_.count()), -1);
    std::vector<int> used;
    const auto use = [&](int p) {
      if (p >= 0 && slot_[unsign(p)] < 0) {
        slot_[unsign(p)] = static_cast<int>(used.size());
        used.push_back(p);
      }
    };
    // Only the characters a cell may take: its own first few and what the cells hold, which
    // are all a neighbour can hold later.
    for (std::size_t c = 0; c < chosen_.size(); ++c)
      for (int rank = 0; rank < own_ && chosen_[c] >= 0; ++rank)
        use(candidates_.positions[c * unsign(candidates_.keep) + unsign(rank)]);
    for (int p : chosen_) use(p);
    const std::size_t area = unsign(span_ * span_), windows = unsign(centres_ * centres_);
    patches_.assign(used.size() * area, 0.f);
    patchSums_.assign(used.size() * 2 * windows, 0.f);
    if (near_ >= 0) laidOut_.assign(used.size() * unsign(local_ * local_), 0.f);
    inShares(static_cast<int>(used.size()), threads_, [&](int from, int to) {
      std::vector<float> plane(unsign(local_ * local_), 0.f),
          across(unsign(local_ * centres_), 0.f);
      for (int u = from; u < to; ++u) {
        float* patch = &patches_[unsign(u) * area];
        const float* layout = layouts_.of(side_, used[unsign(u)]);
        for (int b = 0; b < side_ * side_; ++b)
          patch[unsign((b / side_ + blurReach_) * span_ + b % side_ + blurReach_)] = layout[b];
        blur_.apply(patch, span_, span_);
        float* sums = &patchSums_[unsign(u) * 2 * windows];
        for (int power = 0; power < 2; ++power) {
          const int at = 2 * window_;
          for (int y = 0; y < span_; ++y)
            for (int x = 0; x < span_; ++x) {
              const float v = patch[y * span_ + x];
              plane[unsign((y + at) * local_ + x + at)] = power == 0 ? v : v * v;
            }
          windowSums(plane.data(), local_, 2 * window_ + 1, at, at + span_, across.data(),
                     sums + power * windows);
          if (power == 0 && near_ >= 0)
            std::copy(plane.begin(), plane.end(), &laidOut_[unsign(u * local_ * local_)]);
        }
      }
    });
  }

  const float* patchOf(int position) const {
    return &patches_[unsign(slot_[unsign(position)] * span_ * span_)];
  }
  const float* laidOutOf(int position) const {
    return &laidOut_[unsign(slot_[unsign(position)] * local_ * local_)];
  }
  const float* patchSumsOf(int position) const {
    return &patchSums_[unsign(slot_[unsign(position)] * 2 * centres_ * centres_)];
  }

  // The whole text's render, blurred, on a ground running on beyond the grid.
  // Row by row on several threads, each row adding the cells' ink in the grid's order, as one
  // cell after another would.
  void renderText() {
    render_.assign(unsign(padded_ * (height_ + 2 * margin_)), background_);
    inShares(height_ + 2 * margin_, threads_, [&](int from, int to) {
      for (int y = from - margin_; y < to - margin_; ++y) {
        // The cell lines whose patches cover the row.
        const int first = std::max(0, (y + blurReach_ - span_ + side_) / side_);
        const int last = std::min(picture_.lines - 1, (y + blurReach_) / side_);
        float* row = &renderAt(y, 0);
        for (int i = first; i <= last; ++i) {
          const int patchRow = y - (i * side_ - blurReach_);
          if (patchRow < 0 || patchRow >= span_) continue;
          for (int j = 0; j < picture_.chars; ++j) {
            const int position = chosen_[unsign(i * picture_.chars + j)];
            if (position < 0) continue;
            const float* patch = patchOf(position) + unsign(patchRow * span_);
            float* out = row + static_cast<std::ptrdiff_t>(j * side_ - blurReach_);
            for (int x = 0; x < span_; ++x) out[x] += inkSign_ * patch[x];
          }
        }
      }
    });
  }

  void addPatch(int cell, int position, float sign) {
    const float* patch = patchOf(position);
    const int top = cell / picture_.chars * side_ - blurReach_;
    const int left = cell % picture_.chars * side_ - blurReach_;
    const float s = sign * inkSign_;
    for (int y = 0; y < span_; ++y) {
      float* row = &renderAt(top + y, left);
      for (int x = 0; x < span_; ++x) row[x] += s * patch[y * span_ + x];
    }
  }

  // Whether the cell took another character than the render shows; if so, the render then
  // shows it, and the cells whose reading reaches what that wrote are to be chosen again.
  bool drawChange(int cell) {
    const std::size_t c = unsign(cell);
    if (chosen_[c] == drawn_[c]) return false;
    addPatch(cell, drawn_[c], -1.f);
    addPatch(cell, chosen_[c], 1.f);
    drawn_[c] = chosen_[c];
    const int cells = (readReach_ + inkReach_ + side_ - 1) / side_;
    const int line = cell / picture_.chars, character = cell % picture_.chars;
    for (int i = std::max(0, line - cells); i <= std::min(picture_.lines - 1, line + cells); ++i)
      for (int j = std::max(0, character - cells);
           j <= std::min(picture_.chars - 1, character + cells); ++j)
        if (i != line || j != character) unsettled_[unsign(i * picture_.chars + j)] = 1;
    return true;
  }

  // The windows, inside the grid, that a change of the cell at (`top`, `left`) reaches and the
  // score reads: the first and last centres' places among the cell's centres.
  using Reach = WindowPlaces;
  Reach reachOf(int top, int left) const {
    const int y0 = top - blurReach_ - window_, x0 = left - blurReach_ - window_;
    // The cell's own blocks start this far in among the centres.
    const int own = blurReach_ + window_;
    const int from = near_ < 0 ? 0 : std::max(0, own - near_);
    const int to = near_ < 0 ? centres_ : std::min(centres_, own + side_ + near_);
    return {.fromY = std::max(from, -y0),
            .toY = std::min(to, height_ - y0),
            .fromX = std::max(from, -x0),
            .toX = std::min(to, width_ - x0)};
  }

  // Chooses the cell's character again, leaving the render as it is. The render without the
  // cell's character, and its sums over the windows, are worked out once; each candidate adds
  // its own ink to them: its sums and squares kept from the start, and its products with the
  // bare render and with the picture, the only sums that depend on the cell's surroundings.
  void chooseCell(int cell, Room& room) {
    const int current = chosen_[unsign(cell)];
    if (current < 0) return;  // an empty cell stays so
    std::array<int, MaxCandidates + 8> pool{};
    const int count = poolOf(cell, pool);
    if (count == 0) return;

    const int top = cell / picture_.chars * side_, left = cell % picture_.chars * side_;
    const int a = local_, c = centres_, at = 2 * window_;
    const int y0 = top - blurReach_ - at, x0 = left - blurReach_ - at;
    const Reach reach = reachOf(top, left);
    // What the score reads of the surroundings: all of them, or, where only the windows near
    // the cell are read, what those windows cover.
    const WindowPlaces need = near_ < 0 ? WindowPlaces{.fromY = 0, .toY = a, .fromX = 0, .toX = a}
                                        : WindowPlaces{.fromY = reach.fromY,
                                                       .toY = reach.toY + 2 * window_,
                                                       .fromX = reach.fromX,
                                                       .toX = reach.toX + 2 * window_};
    for (int y = need.fromY; y < need.toY; ++y) {
      const float* __restrict render = &renderAt(y0 + y, x0);
      const float* __restrict picture = &seenAt(y0 + y, x0);
      float* __restrict bare = &room.bare[unsign(y * a)];
      float* __restrict seen = &room.picture[unsign(y * a)];
      for (int x = need.fromX; x < need.toX; ++x) {
        bare[x] = render[x];
        seen[x] = picture[x];
      }
    }
    const float* own = patchOf(current);
    for (int y = std::max(at, need.fromY); y < std::min(at + span_, need.toY); ++y)
      for (int x = std::max(at, need.fromX); x < std::min(at + span_, need.toX); ++x)
        room.bare[unsign(y * a + x)] -= inkSign_ * own[(y - at) * span_ + x - at];

    const std::size_t windows = unsign(c * c);
    float* const bareSum = room.sums.data();
    float* const bareSquares = bareSum + windows;
    float* const bareByPicture = bareSquares + windows;
    float* const pictureTerm = bareByPicture + windows;   // 2 uy
    float* const pictureLevel = pictureTerm + windows;    // uy² + C1
    float* const pictureSpread = pictureLevel + windows;  // vy + C2
    float* const product = room.product.data();
    if (near_ >= 0) {
      windowSumsWithin(room.bare.data(), a, 2 * window_ + 1, reach, room.across.data(), bareSum);
      windowProductSums(room.bare.data(), room.bare.data(), room.picture.data(), a, 2 * window_ + 1,
                        reach, room.across.data(), room.acrossInk.data(), bareSquares,
                        bareByPicture);
    } else {
      sumsOverAll(room, product, bareSum, bareSquares, bareByPicture);
    }

    const int gy0 = top - blurReach_ - window_, gx0 = left - blurReach_ - window_;
    for (int cy = reach.fromY; cy < reach.toY; ++cy)
      for (int cx = reach.fromX; cx < reach.toX; ++cx) {
        const std::size_t g = unsign((gy0 + cy) * width_ + gx0 + cx), i = unsign(cy * c + cx);
        pictureTerm[i] = 2 * mean_[g];
        pictureLevel[i] = mean_[g] * mean_[g] + C1;
        pictureSpread[i] = spread_[g] + C2;
      }

    float bestScore = exactScore(current, room, reach);
    int best = current;
    for (int k = 0; k < count; ++k) {
      const float score = exactScore(pool[unsign(k)], room, reach);
      if (score > bestScore) {
        bestScore = score;
        best = pool[unsign(k)];
      }
    }
    chosen_[unsign(cell)] = best;
  }

  // The characters the cell may take other than its own, each once, into `pool`; how many. Its
  // first few candidates, then the characters its eight neighbours hold now: where the picture
  // runs on across cells, a neighbour's character often suits the cell better than any it found
  // alone. No cell chosen at the same time is a neighbour, so what they hold is fixed while this
  // one chooses. A cell with nothing else to try is left as it is, unread.
  int poolOf(int cell, std::array<int, MaxCandidates + 8>& pool) const {
    const int current = chosen_[unsign(cell)];
    int count = 0;
    const auto offer = [&](int p) {
      if (p >= 0 && p != current &&
          std::find(pool.begin(), pool.begin() + count, p) == pool.begin() + count)
        pool[unsign(count++)] = p;
    };
    const int* mine = &candidates_.positions[unsign(cell * candidates_.keep)];
    for (int rank = 0; rank < own_ && mine[rank] >= 0; ++rank) offer(mine[rank]);
    const int line = cell / picture_.chars, character = cell % picture_.chars;
    for (int i = std::max(0, line - 1); i <= std::min(picture_.lines - 1, line + 1); ++i)
      for (int j = std::max(0, character - 1); j <= std::min(picture_.chars - 1, character + 1);
           ++j)
        offer(chosen_[unsign(i * picture_.chars + j)]);
    return count;
  }

  // The bare render's sums, squares and products with the picture over all the windows that a
  // change of the cell reaches; leaves the room's product plane zeros, as a candidate's sums over
  // them take the rows that its ink leaves alone.
  void sumsOverAll(Room& room, float* product, float* sum, float* squares, float* byPicture) const {
    const int a = local_, w = 2 * window_ + 1;
    windowSums(room.bare.data(), a, w, 0, a, room.across.data(), sum);
    for (std::size_t i = 0; i < unsign(a * a); ++i) product[i] = room.bare[i] * room.bare[i];
    windowSums(product, a, w, 0, a, room.across.data(), squares);
    for (std::size_t i = 0; i < unsign(a * a); ++i) product[i] = room.bare[i] * room.picture[i];
    windowSums(product, a, w, 0, a, room.across.data(), byPicture);
    std::fill(room.product.begin(), room.product.end(), 0.f);
  }

  // The sums of `plane`, the cell's surroundings whose rows from `from` to `to` hold anything
  // other than zeros, over the windows that the score reads: all of them, or, where the score
  // reads the windows near the cell alone, those within `reach`.
  void sumsOver(const float* plane, int from, int to, Reach reach, float* across,
                float* out) const {
    if (near_ < 0)
      windowSums(plane, local_, 2 * window_ + 1, from, to, across, out);
    else
      windowSumsWithin(plane, local_, 2 * window_ + 1, reach, across, out);
  }

  // The sum of SSIM over the windows within `reach` with the character at `position` in the
  // cell; leaves its products' sums in the room.
  float exactScore(int position, Room& room, Reach reach) const {
    const int a = local_, at = 2 * window_;
    const std::size_t windows = unsign(centres_ * centres_);
    float* const inkByBare = room.sums.data() + 6 * windows;
    float* const inkByPicture = inkByBare + windows;
    if (near_ >= 0) {
      windowProductSums(laidOutOf(position), room.bare.data(), room.picture.data(), a,
                        2 * window_ + 1, reach, room.across.data(), room.acrossInk.data(),
                        inkByBare, inkByPicture);
      return scoreOf(patchSumsOf(position), room, reach);
    }
    float* const product = room.product.data();
    const float* patch = patchOf(position);
    for (int y = 0; y < span_; ++y) {
      const std::size_t row = unsign((y + at) * a + at);
      for (int x = 0; x < span_; ++x)
        product[row + unsign(x)] = patch[y * span_ + x] * room.bare[row + unsign(x)];
    }
    sumsOver(product, at, at + span_, reach, room.acrossInk.data(), inkByBare);
    for (int y = 0; y < span_; ++y) {
      const std::size_t row = unsign((y + at) * a + at);
      for (int x = 0; x < span_; ++x)
        product[row + unsign(x)] = patch[y * span_ + x] * room.picture[row + unsign(x)];
    }
    sumsOver(product, at, at + span_, reach, room.acrossInk.data(), inkByPicture);
    return scoreOf(patchSumsOf(position), room, reach);
  }

  // The sum of SSIM over the windows within `reach`, with a candidate's ink, whose sums and
  // squares over the windows are `ink`, added to the bare render.
  float scoreOf(const float* ink, Room& room, Reach reach) const {
    const std::size_t windows = unsign(centres_ * centres_);
    const float* const bareSum = room.sums.data();
    const float* const bareSquares = bareSum + windows;
    const float* const bareByPicture = bareSquares + windows;
    const float* const pictureTerm = bareByPicture + windows;
    const float* const pictureLevel = pictureTerm + windows;
    const float* const pictureSpread = pictureLevel + windows;
    const float* const inkByBare = pictureSpread + windows;
    const float* const inkByPicture = inkByBare + windows;
    const float* const inkSum = ink;
    const float* const inkSquares = ink + windows;
    const int w = 2 * window_ + 1;
    const float n = 1.f / static_cast<float>(w * w), s = inkSign_;
    float total = 0;
    float* __restrict likeness = room.likeness.data();
    for (int cy = reach.fromY; cy < reach.toY; ++cy) {
      const std::size_t row = unsign(cy * centres_);
      for (int cx = reach.fromX; cx < reach.toX; ++cx) {
        const std::size_t i = row + unsign(cx);
        const float ux = (bareSum[i] + s * inkSum[i]) * n;
        const float squares = (bareSquares[i] + 2 * s * inkByBare[i] + inkSquares[i]) * n;
        const float byPicture = (bareByPicture[i] + s * inkByPicture[i]) * n;
        const float uy2 = pictureTerm[i];
        const float vx = squares - ux * ux, vxy = byPicture - 0.5f * ux * uy2;
        likeness[cx] = (ux * uy2 + C1) * (2 * vxy + C2) /
                       ((ux * ux + pictureLevel[i]) * (vx + pictureSpread[i]));
      }
      total += sumOf(likeness + reach.fromX, reach.toX - reach.fromX);
    }
    return total;
  }

  const BlockPicture& picture_;
  const GlyphLayouts& layouts_;
  const CellCandidates& candidates_;
  int own_;   // how many of each cell's candidates it tries
  int near_;  // how far from the cell, in blocks, the windows read lie; -1: all it reaches
  GaussianBlur blur_;
  int threads_;
  int side_;
  int width_, height_;  // of the grid, in blocks
  int blurReach_;       // how far the blur spreads a block
  int window_;          // SSIM's window reaches this far from its centre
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
  std::vector<int> chosen_;
  std::vector<int> drawn_;  // what the render shows of each cell
  std::vector<unsigned char> unsettled_;
};

}  // namespace

std::vector<int> chooseForReader(const BlockPicture& picture, const GlyphLayouts& layouts,
                                 const CellCandidates& candidates, std::vector<int> chosen,
                                 ReaderSight sight, int own, int sweeps, int threads) {
  if (chosen.empty() || sweeps <= 0) return chosen;
  ReaderChoice choice(picture, layouts, candidates, std::move(chosen), sight, own, threads);
  for (int s = 0; s < sweeps && choice.sweep(); ++s) {
  }
  return choice.chosen();
}

}  // namespace zenbrio
