#include "core/shape/reader_choice.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>

#include "core/conversion/parallel_shares.h"
#include "core/shape/gaussian_blur.h"

namespace zenbrio {

namespace {

std::size_t unsign(int index) {
  return static_cast<std::size_t>(index);
}

// SSIM's constants for values 0 to 1.
constexpr float C1 = 0.01f * 0.01f, C2 = 0.03f * 0.03f;

// The side of SSIM's window in blocks: the reader's 7 pixels of a 16-pixel cell.
int windowRadius(int side) {
  return std::max(1, static_cast<int>(std::lround(7.0 * side / 32.0)));
}

class ReaderChoice {
 public:
  ReaderChoice(const BlockPicture& picture, const GlyphLayouts& layouts,
               const CellCandidates& candidates, std::vector<int> chosen, ReaderSight sight,
               int threads)
      : picture_(picture),
        layouts_(layouts),
        candidates_(candidates),
        blur_(sight.blur * picture.side, threads),
        threads_(threads),
        side_(picture.side),
        width_(picture.chars * picture.side),
        height_(picture.lines * picture.side),
        blurReach_(blur_.radius()),
        window_(windowRadius(picture.side)),
        span_(picture.side + 2 * blurReach_),
        local_(span_ + 4 * window_),
        margin_(blurReach_ + 2 * window_),
        padded_(width_ + 2 * margin_),
        background_(sight.lightInk ? 0.f : 1.f),
        inkSign_(sight.lightInk ? 1.f : -1.f),
        chosen_(std::move(chosen)),
        unsettled_(chosen_.size()) {
    for (std::atomic<bool>& u : unsettled_) u.store(true);
    blurPicture();
    measurePatches();
    renderText();
  }

  // Every unsettled cell chosen again once; whether any changed. Cells `stride` apart along
  // both sides neither read nor write what the others write, so each such set is chosen on
  // several threads at once, in the same result.
  bool sweep() {
    const int stride = 1 + (2 * blurReach_ + 2 * window_ + side_ - 1) / side_;
    std::atomic<bool> changed{false};
    for (int fromLine = 0; fromLine < stride; ++fromLine)
      for (int fromChar = 0; fromChar < stride; ++fromChar) {
        const int lines = (picture_.lines - fromLine + stride - 1) / stride;
        inShares(lines, threads_, [&](int from, int to) {
          Room room(local_);
          for (int n = from; n < to; ++n)
            for (int j = fromChar; j < picture_.chars; j += stride) {
              const int cell = (fromLine + n * stride) * picture_.chars + j;
              if (unsettled_[unsign(cell)].exchange(false, std::memory_order_relaxed) &&
                  chooseCell(cell, room)) {
                unsettleAround(cell);
                changed.store(true, std::memory_order_relaxed);
              }
            }
        });
      }
    return changed.load();
  }

  const std::vector<int>& chosen() const { return chosen_; }

 private:
  // Room for one cell's work, one per thread.
  struct Room {
    explicit Room(int local)
        : render(unsign(local * local)),
          picture(unsign(local * local)),
          bare(unsign(local * local)),
          rows(3 * unsign(local * local)) {}
    std::vector<float> render, picture, bare, rows;
  };

  float& renderAt(int y, int x) { return render_[unsign((y + margin_) * padded_ + x + margin_)]; }
  float pictureAt(int y, int x) const {
    return blurred_[unsign(std::clamp(y, 0, height_ - 1) * width_ + std::clamp(x, 0, width_ - 1))];
  }

  // The picture blurred, each window's mean and spread kept for every block of the grid.
  void blurPicture() {
    blurred_ = picture_.lightness;
    blur_.applyMean(blurred_.data(), width_, height_);
    const int r = window_;
    const float n = static_cast<float>((2 * r + 1) * (2 * r + 1));
    mean_.resize(blurred_.size());
    spread_.resize(blurred_.size());
    inShares(height_, threads_, [&](int from, int to) {
      for (int y = from; y < to; ++y)
        for (int x = 0; x < width_; ++x) {
          float sum = 0, squares = 0;
          for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
              const float v = pictureAt(y + dy, x + dx);
              sum += v;
              squares += v * v;
            }
          const float mean = sum / n;
          mean_[unsign(y * width_ + x)] = mean;
          spread_[unsign(y * width_ + x)] = squares / n - mean * mean;
        }
    });
  }

  // Each candidate's ink, blurred, over its cell and as far around as the blur reaches.
  void measurePatches() {
    patches_.assign(unsign(layouts_.count()), {});
    std::vector<int> used;
    std::vector<bool> seen(patches_.size(), false);
    const auto use = [&](int p) {
      if (p >= 0 && !seen[unsign(p)]) {
        seen[unsign(p)] = true;
        used.push_back(p);
      }
    };
    for (int p : candidates_.positions) use(p);
    for (int p : chosen_) use(p);
    inShares(static_cast<int>(used.size()), threads_, [&](int from, int to) {
      for (int u = from; u < to; ++u) {
        const int p = used[unsign(u)];
        std::vector<float> patch(unsign(span_ * span_), 0.f);
        const float* layout = layouts_.of(side_, p);
        for (int b = 0; b < side_ * side_; ++b)
          patch[unsign((b / side_ + blurReach_) * span_ + b % side_ + blurReach_)] = layout[b];
        blur_.apply(patch.data(), span_, span_);
        patches_[unsign(p)] = std::move(patch);
      }
    });
  }

  // The whole text's render, blurred, on a ground running on beyond the grid.
  void renderText() {
    render_.assign(unsign(padded_ * (height_ + 2 * margin_)), background_);
    for (int c = 0; c < static_cast<int>(chosen_.size()); ++c) addPatch(c, chosen_[unsign(c)], 1.f);
  }

  void addPatch(int cell, int position, float sign) {
    const float* patch = patches_[unsign(position)].data();
    const int top = cell / picture_.chars * side_ - blurReach_;
    const int left = cell % picture_.chars * side_ - blurReach_;
    const float s = sign * inkSign_;
    for (int y = 0; y < span_; ++y) {
      float* row = &renderAt(top + y, left);
      for (int x = 0; x < span_; ++x) row[x] += s * patch[y * span_ + x];
    }
  }

  // The cells whose reading reaches what this one wrote.
  void unsettleAround(int cell) {
    const int cells = (2 * blurReach_ + 2 * window_ + side_ - 1) / side_;
    const int line = cell / picture_.chars, character = cell % picture_.chars;
    for (int i = std::max(0, line - cells); i <= std::min(picture_.lines - 1, line + cells); ++i)
      for (int j = std::max(0, character - cells);
           j <= std::min(picture_.chars - 1, character + cells); ++j)
        if (i != line || j != character)
          unsettled_[unsign(i * picture_.chars + j)].store(true, std::memory_order_relaxed);
  }

  // The sum of SSIM over the windows, inside the grid, that a change of the cell at (`top`,
  // `left`) reaches, with the render in `room.render`.
  float localScore(int top, int left, Room& room) const {
    const int a = local_, r = window_, w = 2 * r + 1, centres = local_ - 2 * r;
    const float n = static_cast<float>(w * w);
    float* sums = room.rows.data();  // along the lines: the render, its squares, by the picture
    const std::size_t plane = unsign(a * a);
    for (int y = 0; y < a; ++y) {
      const float* v = &room.render[unsign(y * a)];
      const float* q = &room.picture[unsign(y * a)];
      float s = 0, ss = 0, sq = 0;
      for (int x = 0; x < w; ++x) s += v[x], ss += v[x] * v[x], sq += v[x] * q[x];
      for (int x = 0;; ++x) {
        sums[unsign(y * a + x)] = s;
        sums[plane + unsign(y * a + x)] = ss;
        sums[2 * plane + unsign(y * a + x)] = sq;
        if (x + w >= a) break;
        s += v[x + w] - v[x];
        ss += v[x + w] * v[x + w] - v[x] * v[x];
        sq += v[x + w] * q[x + w] - v[x] * q[x];
      }
    }
    // The first centre's place in the grid.
    const int y0 = top - blurReach_ - r, x0 = left - blurReach_ - r;
    float total = 0;
    for (int cy = 0; cy < centres; ++cy) {
      const int gy = y0 + cy;
      if (gy < 0 || gy >= height_) continue;
      for (int cx = 0; cx < centres; ++cx) {
        const int gx = x0 + cx;
        if (gx < 0 || gx >= width_) continue;
        float s = 0, ss = 0, sq = 0;
        for (int d = 0; d < w; ++d) {
          const std::size_t at = unsign((cy + d) * a + cx);
          s += sums[at];
          ss += sums[plane + at];
          sq += sums[2 * plane + at];
        }
        const float ux = s / n, uy = mean_[unsign(gy * width_ + gx)];
        const float vx = ss / n - ux * ux, vy = spread_[unsign(gy * width_ + gx)];
        const float vxy = sq / n - ux * uy;
        total += (2 * ux * uy + C1) * (2 * vxy + C2) / ((ux * ux + uy * uy + C1) * (vx + vy + C2));
      }
    }
    return total;
  }

  // Whether the cell took another character.
  bool chooseCell(int cell, Room& room) {
    const int top = cell / picture_.chars * side_, left = cell % picture_.chars * side_;
    const int a = local_, y0 = top - blurReach_ - 2 * window_, x0 = left - blurReach_ - 2 * window_;
    for (int y = 0; y < a; ++y)
      for (int x = 0; x < a; ++x) {
        room.render[unsign(y * a + x)] = renderAt(y0 + y, x0 + x);
        room.picture[unsign(y * a + x)] = pictureAt(y0 + y, x0 + x);
      }
    const int current = chosen_[unsign(cell)];
    const float* own = patches_[unsign(current)].data();
    // The render without the cell's character, kept aside.
    std::vector<float>& bare = room.bare;
    std::copy(room.render.begin(), room.render.end(), bare.begin());
    const int at = 2 * window_;  // where the cell's patch lies
    for (int y = 0; y < span_; ++y)
      for (int x = 0; x < span_; ++x)
        bare[unsign((y + at) * a + x + at)] -= inkSign_ * own[y * span_ + x];
    float bestScore = localScore(top, left, room);
    int best = current;
    for (int rank = 0; rank < candidates_.keep; ++rank) {
      const int p = candidates_.positions[unsign(cell * candidates_.keep + rank)];
      if (p < 0) break;
      if (p == current) continue;
      const float* patch = patches_[unsign(p)].data();
      std::copy(bare.begin(), bare.end(), room.render.begin());
      for (int y = 0; y < span_; ++y)
        for (int x = 0; x < span_; ++x)
          room.render[unsign((y + at) * a + x + at)] += inkSign_ * patch[y * span_ + x];
      const float score = localScore(top, left, room);
      if (score > bestScore) {
        bestScore = score;
        best = p;
      }
    }
    if (best == current) return false;
    addPatch(cell, current, -1.f);
    addPatch(cell, best, 1.f);
    chosen_[unsign(cell)] = best;
    return true;
  }

  const BlockPicture& picture_;
  const GlyphLayouts& layouts_;
  const CellCandidates& candidates_;
  GaussianBlur blur_;
  int threads_;
  int side_;
  int width_, height_;  // of the grid, in blocks
  int blurReach_;       // how far the blur spreads a block
  int window_;          // SSIM's window reaches this far from its centre
  int span_;            // the side of a character's blurred patch
  int local_;           // the side of what one cell's choice reads
  int margin_;          // of the render beyond the grid
  int padded_;          // the render's width
  float background_;
  float inkSign_;
  std::vector<float> blurred_, mean_, spread_;  // the picture's, over the grid
  std::vector<std::vector<float>> patches_;
  std::vector<float> render_;
  std::vector<int> chosen_;
  std::vector<std::atomic<bool>> unsettled_;
};

}  // namespace

std::vector<int> chooseForReader(const BlockPicture& picture, const GlyphLayouts& layouts,
                                 const CellCandidates& candidates, std::vector<int> chosen,
                                 ReaderSight sight, int sweeps, int threads) {
  if (chosen.empty() || sweeps <= 0) return chosen;
  ReaderChoice choice(picture, layouts, candidates, std::move(chosen), sight, threads);
  for (int s = 0; s < sweeps && choice.sweep(); ++s) {
  }
  return choice.chosen();
}

}  // namespace zenbrio
