#include "core/shape/reader_choice.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>

#include "core/conversion/parallel_shares.h"

namespace zenbrio {

namespace {

std::size_t unsign(int index) {
  return static_cast<std::size_t>(index);
}

// Only the characters a cell may take: its own first few and what the cells hold, which are all
// a neighbour can hold later.
std::vector<int> usedCharacters(const GlyphLayouts& layouts, const CellCandidates& candidates,
                                const std::vector<int>& chosen, int own) {
  std::vector<bool> seen(unsign(layouts.count()), false);
  std::vector<int> used;
  const auto use = [&](int p) {
    if (p >= 0 && !seen[unsign(p)]) {
      seen[unsign(p)] = true;
      used.push_back(p);
    }
  };
  for (std::size_t c = 0; c < chosen.size(); ++c)
    for (int rank = 0; rank < own; ++rank)
      use(candidates.positions[c * unsign(candidates.keep) + unsign(rank)]);
  for (int p : chosen) use(p);
  return used;
}

class ReaderChoice {
 public:
  ReaderChoice(const BlockPicture& picture, const GlyphLayouts& layouts,
               const CellCandidates& candidates, std::vector<int> chosen, ReaderSight sight,
               int own, int threads)
      : picture_(picture),
        candidates_(candidates),
        own_(std::min(own, candidates.keep)),
        threads_(threads),
        wideWeight_(static_cast<float>(sight.wideWeight)),
        chosen_(std::move(chosen)),
        unsettled_(chosen_.size()) {
    for (std::atomic<bool>& u : unsettled_) u.store(true);
    const std::vector<int> used = usedCharacters(layouts, candidates, chosen_, own_);
    const int side = sideOf(picture, sight.side);
    addRender(0, picture, side, layouts, used, sight.blur, sight.lightInk);
    if (wideWeight_ > 0) {
      const int wide = sideOf(picture, sight.wideSide);
      addRender(1, picture, wide, layouts, used, sight.wideBlur, sight.lightInk);
      // Each block's likeness counts for the area it stands for.
      const float larger = static_cast<float>(side) / static_cast<float>(wide);
      wideWeight_ *= larger * larger;
    }
    cellsReached_ = 0;
    for (const auto& render : renders_)
      cellsReached_ = std::max(cellsReached_, render->cellsReached());
  }

  // Every unsettled cell chosen again once; whether any changed. Cells `stride` apart along
  // both sides neither read nor write what the others write, so each such set is chosen on
  // several threads at once, in the same result.
  bool sweep() {
    const int stride = 1 + cellsReached_;
    std::atomic<bool> changed{false};
    for (int fromLine = 0; fromLine < stride; ++fromLine)
      for (int fromChar = 0; fromChar < stride; ++fromChar) {
        const int lines = (picture_.lines - fromLine + stride - 1) / stride;
        inShares(lines, threads_, [&](int from, int to) {
          std::vector<ReaderRender::Room> rooms;
          for (const auto& render : renders_) rooms.emplace_back(*render);
          for (int n = from; n < to; ++n)
            for (int j = fromChar; j < picture_.chars; j += stride) {
              const int cell = (fromLine + n * stride) * picture_.chars + j;
              if (unsettled_[unsign(cell)].exchange(false, std::memory_order_relaxed) &&
                  chooseCell(cell, rooms)) {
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
  // A render in `side` blocks a cell side, where the picture has at least that many.
  static int sideOf(const BlockPicture& picture, int side) {
    return side > 0 ? std::min(side, picture.side) : picture.side;
  }

  void addRender(int k, const BlockPicture& picture, int side, const GlyphLayouts& layouts,
                 const std::vector<int>& used, double blur, bool lightInk) {
    const BlockPicture* seen = &picture;
    if (side < picture.side) {
      pictures_[unsign(k)] = coarserPicture(picture, side);
      seen = &pictures_[unsign(k)];
    }
    renders_.push_back(
        std::make_unique<ReaderRender>(*seen, layouts, used, blur, lightInk, chosen_, threads_));
  }

  // The cells whose reading reaches what this one wrote.
  void unsettleAround(int cell) {
    const int cells = cellsReached_;
    const int line = cell / picture_.chars, character = cell % picture_.chars;
    for (int i = std::max(0, line - cells); i <= std::min(picture_.lines - 1, line + cells); ++i)
      for (int j = std::max(0, character - cells);
           j <= std::min(picture_.chars - 1, character + cells); ++j)
        if (i != line || j != character)
          unsettled_[unsign(i * picture_.chars + j)].store(true, std::memory_order_relaxed);
  }

  // The likeness with the character at `position` in the cell made ready in `rooms`.
  float scoreOf(int position, std::vector<ReaderRender::Room>& rooms) const {
    float score = renders_[0]->score(position, rooms[0]);
    if (renders_.size() > 1) score += wideWeight_ * renders_[1]->score(position, rooms[1]);
    return score;
  }

  // Whether the cell took another character.
  bool chooseCell(int cell, std::vector<ReaderRender::Room>& rooms) {
    const int current = chosen_[unsign(cell)];
    for (std::size_t r = 0; r < renders_.size(); ++r) renders_[r]->prepare(cell, current, rooms[r]);
    float bestScore = scoreOf(current, rooms);
    int best = current;
    const auto consider = [&](int p) {
      const float score = scoreOf(p, rooms);
      if (score > bestScore) {
        bestScore = score;
        best = p;
      }
    };
    const int* mine = &candidates_.positions[unsign(cell * candidates_.keep)];
    int ownCount = 0;
    while (ownCount < own_ && mine[ownCount] >= 0) ++ownCount;
    const auto isOwn = [&](int p) {
      return std::find(mine, mine + ownCount, p) != mine + ownCount;
    };
    for (int rank = 0; rank < ownCount; ++rank)
      if (mine[rank] != current) consider(mine[rank]);
    // The characters the neighbours hold now: where the picture runs on across cells, a
    // neighbour's character often suits the cell better than any it found alone. No cell
    // chosen at the same time is a neighbour, so what they hold is fixed while this one chooses.
    std::array<int, 8> tried{};
    int triedCount = 0;
    const int line = cell / picture_.chars, character = cell % picture_.chars;
    for (int i = std::max(0, line - 1); i <= std::min(picture_.lines - 1, line + 1); ++i)
      for (int j = std::max(0, character - 1); j <= std::min(picture_.chars - 1, character + 1);
           ++j) {
        const int p = chosen_[unsign(i * picture_.chars + j)];
        if (p == current || isOwn(p) ||
            std::find(tried.begin(), tried.begin() + triedCount, p) != tried.begin() + triedCount)
          continue;
        tried[unsign(triedCount++)] = p;
        consider(p);
      }
    if (best == current) return false;
    for (const auto& render : renders_) render->place(cell, current, best);
    chosen_[unsign(cell)] = best;
    return true;
  }

  const BlockPicture& picture_;
  const CellCandidates& candidates_;
  int own_;  // how many of each cell's candidates it tries
  int threads_;
  float wideWeight_;
  int cellsReached_ = 0;
  std::array<BlockPicture, 2> pictures_;  // the picture in fewer blocks, for either render
  std::vector<std::unique_ptr<ReaderRender>> renders_;  // the blur's, and the wider one's
  std::vector<int> chosen_;
  std::vector<std::atomic<bool>> unsettled_;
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
