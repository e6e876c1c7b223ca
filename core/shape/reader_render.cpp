#include "core/shape/reader_render.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/conversion/parallel_shares.h"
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

// How much of the fine block `fine` of `fineSide` a cell side the coarse block `coarse` of
// `side` covers, as a share of the coarse block.
double overlap(int coarse, int side, int fine, int fineSide) {
  const double from = std::max(double(coarse) / side, double(fine) / fineSide);
  const double to = std::min(double(coarse + 1) / side, double(fine + 1) / fineSide);
  return std::max(0.0, to - from) * side;
}

}  // namespace

BlockPicture coarserPicture(const BlockPicture& picture, int side) {
  const int fine = picture.side, fineWidth = picture.chars * fine;
  BlockPicture out{
      .lines = picture.lines,
      .chars = picture.chars,
      .side = side,
      .lightness = std::vector<float>(unsign(picture.lines * side) * unsign(picture.chars * side))};
  // The shares of each coarse block's fine blocks along one side, alike in both directions.
  std::vector<double> share(unsign(side * fine));
  for (int k = 0; k < side; ++k)
    for (int b = 0; b < fine; ++b) share[unsign(k * fine + b)] = overlap(k, side, b, fine);
  const int width = picture.chars * side;
  for (int y = 0; y < picture.lines * side; ++y)
    for (int x = 0; x < width; ++x) {
      const int cellY = y / side * fine, cellX = x / side * fine, ky = y % side, kx = x % side;
      double sum = 0;
      for (int by = 0; by < fine; ++by) {
        const double sy = share[unsign(ky * fine + by)];
        if (sy == 0) continue;
        const float* row = &picture.lightness[unsign((cellY + by) * fineWidth + cellX)];
        for (int bx = 0; bx < fine; ++bx) sum += sy * share[unsign(kx * fine + bx)] * row[bx];
      }
      out.lightness[unsign(y * width + x)] = static_cast<float>(sum);
    }
  return out;
}

ReaderRender::ReaderRender(const BlockPicture& picture, const GlyphLayouts& layouts,
                           const std::vector<int>& used, double blur, bool lightInk, int near,
                           const std::vector<int>& chosen, int threads)
    : picture_(picture),
      layouts_(layouts),
      blur_(blur * picture.side, threads),
      threads_(threads),
      side_(picture.side),
      width_(picture.chars * picture.side),
      height_(picture.lines * picture.side),
      blurReach_(blur_.radius()),
      window_(windowRadius(picture.side)),
      near_(near),
      readReach_(near < 0 ? blurReach_ + 2 * window_
                          : std::min(blurReach_ + 2 * window_, near + window_)),
      inkReach_(near < 0 ? blurReach_ : std::min(blurReach_, near)),
      span_(picture.side + 2 * blurReach_),
      local_(span_ + 4 * window_),
      centres_(span_ + 2 * window_),
      margin_(blurReach_ + 2 * window_),
      padded_(width_ + 2 * margin_),
      background_(lightInk ? 0.f : 1.f),
      inkSign_(lightInk ? 1.f : -1.f) {
  blurPicture();
  measurePatches(used);
  renderText(chosen);
}

ReaderRender::Room::Room(const ReaderRender& render) {
  const std::size_t local = unsign(render.local_), centres = unsign(render.centres_);
  bare.resize(local * local);
  picture.resize(local * local);
  product.assign(local * local, 0.f);
  across.assign(local * centres, 0.f);
  acrossInk.assign(local * centres, 0.f);
  sums.resize(8 * centres * centres);
  likeness.resize(centres);
}

// The picture blurred, each window's mean and spread kept for every block of the grid.
void ReaderRender::blurPicture() {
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

// Each character's ink, blurred, over its cell and as far around as the blur reaches, and its
// sums and sums of squares over the windows it reaches, worked out once for every cell.
void ReaderRender::measurePatches(const std::vector<int>& used) {
  slot_.assign(unsign(layouts_.count()), -1);
  for (std::size_t u = 0; u < used.size(); ++u) slot_[unsign(used[u])] = static_cast<int>(u);
  const std::size_t area = unsign(span_ * span_), windows = unsign(centres_ * centres_);
  patches_.assign(used.size() * area, 0.f);
  patchSums_.assign(used.size() * 2 * windows, 0.f);
  if (near_ >= 0) laidOut_.assign(used.size() * unsign(local_ * local_), 0.f);
  inShares(static_cast<int>(used.size()), threads_, [&](int from, int to) {
    std::vector<float> plane(unsign(local_ * local_), 0.f), across(unsign(local_ * centres_), 0.f);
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

const float* ReaderRender::patchOf(int position) const {
  return &patches_[unsign(slot_[unsign(position)] * span_ * span_)];
}

const float* ReaderRender::laidOutOf(int position) const {
  return &laidOut_[unsign(slot_[unsign(position)] * local_ * local_)];
}

const float* ReaderRender::patchSumsOf(int position) const {
  return &patchSums_[unsign(slot_[unsign(position)] * 2 * centres_ * centres_)];
}

// The whole text's render, blurred, on a ground running on beyond the grid. Row by row on
// several threads, each row adding the cells' ink in the grid's order, as one cell after another
// would.
void ReaderRender::renderText(const std::vector<int>& chosen) {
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
          const int position = chosen[unsign(i * picture_.chars + j)];
          if (position < 0) continue;
          const float* patch = patchOf(position) + std::ptrdiff_t{patchRow} * span_;
          float* out = row + std::ptrdiff_t{j} * side_ - blurReach_;
          for (int x = 0; x < span_; ++x) out[x] += inkSign_ * patch[x];
        }
      }
    }
  });
}

void ReaderRender::addPatch(int cell, int position, float sign) {
  const float* patch = patchOf(position);
  const int top = cell / picture_.chars * side_ - blurReach_;
  const int left = cell % picture_.chars * side_ - blurReach_;
  const float s = sign * inkSign_;
  for (int y = 0; y < span_; ++y) {
    float* row = &renderAt(top + y, left);
    for (int x = 0; x < span_; ++x) row[x] += s * patch[y * span_ + x];
  }
}

void ReaderRender::place(int cell, int from, int to) {
  addPatch(cell, from, -1.f);
  addPatch(cell, to, 1.f);
}

// The render without the cell's character, and its sums over the windows, are worked out once;
// each candidate adds its own ink to them: its sums and squares kept from the start, and its
// products with the bare render and with the picture, the only sums that depend on the cell's
// surroundings.
void ReaderRender::prepare(int cell, int current, Room& room) const {
  const int top = cell / picture_.chars * side_, left = cell % picture_.chars * side_;
  const int a = local_, c = centres_, at = 2 * window_;
  const int y0 = top - blurReach_ - at, x0 = left - blurReach_ - at;
  room.reach = reachOf(top, left);
  const WindowPlaces reach = room.reach;
  // What the score reads of the surroundings: all of them, or, where only the windows near the
  // cell are read, what those windows cover.
  const WindowPlaces need = near_ < 0 ? WindowPlaces{.fromY = 0, .toY = a, .fromX = 0, .toX = a}
                                      : WindowPlaces{.fromY = reach.fromY,
                                                     .toY = reach.toY + 2 * window_,
                                                     .fromX = reach.fromX,
                                                     .toX = reach.toX + 2 * window_};
  for (int y = need.fromY; y < need.toY; ++y) {
    const float* __restrict render = renderRow(y0 + y, x0);
    const float* __restrict picture = seenRow(y0 + y, x0);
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
  if (near_ >= 0) {
    windowSumsWithin(room.bare.data(), a, 2 * window_ + 1, reach, room.across.data(), bareSum);
    windowProductSums(room.bare.data(), room.bare.data(), room.picture.data(), a, 2 * window_ + 1,
                      reach, room.across.data(), room.acrossInk.data(), bareSquares, bareByPicture);
  } else {
    sumsOverAll(room);
  }

  const int gy0 = top - blurReach_ - window_, gx0 = left - blurReach_ - window_;
  for (int cy = reach.fromY; cy < reach.toY; ++cy)
    for (int cx = reach.fromX; cx < reach.toX; ++cx) {
      const std::size_t g = unsign((gy0 + cy) * width_ + gx0 + cx), i = unsign(cy * c + cx);
      pictureTerm[i] = 2 * mean_[g];
      pictureLevel[i] = mean_[g] * mean_[g] + C1;
      pictureSpread[i] = spread_[g] + C2;
    }
}

// The windows, inside the grid, that a change of the cell at (`top`, `left`) reaches and the
// score reads: the first and last centres' places among the cell's centres.
WindowPlaces ReaderRender::reachOf(int top, int left) const {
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

// The bare render's sums, squares and products with the picture over all the windows that a
// change of the cell reaches; leaves the room's product plane zeros, as a candidate's sums over
// them take the rows that its ink leaves alone.
void ReaderRender::sumsOverAll(Room& room) const {
  const int a = local_, w = 2 * window_ + 1;
  const std::size_t windows = unsign(centres_ * centres_);
  float* const sum = room.sums.data();
  float* const squares = sum + windows;
  float* const byPicture = squares + windows;
  float* const product = room.product.data();
  windowSums(room.bare.data(), a, w, 0, a, room.across.data(), sum);
  for (std::size_t i = 0; i < unsign(a * a); ++i) product[i] = room.bare[i] * room.bare[i];
  windowSums(product, a, w, 0, a, room.across.data(), squares);
  for (std::size_t i = 0; i < unsign(a * a); ++i) product[i] = room.bare[i] * room.picture[i];
  windowSums(product, a, w, 0, a, room.across.data(), byPicture);
  std::fill(room.product.begin(), room.product.end(), 0.f);
}

float ReaderRender::score(int position, Room& room) const {
  const int a = local_, w = 2 * window_ + 1, at = 2 * window_;
  const std::size_t windows = unsign(centres_ * centres_);
  float* const inkByBare = room.sums.data() + 6 * windows;
  float* const inkByPicture = inkByBare + windows;
  const WindowPlaces reach = room.reach;
  if (near_ >= 0) {
    windowProductSums(laidOutOf(position), room.bare.data(), room.picture.data(), a, w, reach,
                      room.across.data(), room.acrossInk.data(), inkByBare, inkByPicture);
  } else {
    float* const product = room.product.data();
    const float* patch = patchOf(position);
    for (int y = 0; y < span_; ++y) {
      const std::size_t row = unsign((y + at) * a + at);
      for (int x = 0; x < span_; ++x)
        product[row + unsign(x)] = patch[y * span_ + x] * room.bare[row + unsign(x)];
    }
    windowSums(product, a, w, at, at + span_, room.acrossInk.data(), inkByBare);
    for (int y = 0; y < span_; ++y) {
      const std::size_t row = unsign((y + at) * a + at);
      for (int x = 0; x < span_; ++x)
        product[row + unsign(x)] = patch[y * span_ + x] * room.picture[row + unsign(x)];
    }
    windowSums(product, a, w, at, at + span_, room.acrossInk.data(), inkByPicture);
  }

  // The candidate's ink, whose sums and squares over the windows are kept, added to the bare
  // render.
  const float* const bareSum = room.sums.data();
  const float* const bareSquares = bareSum + windows;
  const float* const bareByPicture = bareSquares + windows;
  const float* const pictureTerm = bareByPicture + windows;
  const float* const pictureLevel = pictureTerm + windows;
  const float* const pictureSpread = pictureLevel + windows;
  const float* const inkSum = patchSumsOf(position);
  const float* const inkSquares = inkSum + windows;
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

}  // namespace zenbrio
