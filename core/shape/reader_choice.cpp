#include "core/shape/reader_choice.h"

#include <algorithm>
#include <array>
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
    for (int rank = 0; rank < own && chosen[c] >= 0; ++rank)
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
        near_(sight.near),
        wideWeight_(static_cast<float>(sight.wideWeight)),
        chosen_(std::move(chosen)),
        drawn_(chosen_),
        unsettled_(chosen_.size(), 1) {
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
    for (const auto& render : renders_) cellsApart_ = std::max(cellsApart_, render->cellsApart());
  }

  // Every unsettled cell chosen again once; whether any changed. Cells `stride` apart along
  // both sides do not read what the others' changes write, so each such set is chosen on
  // several threads at once against the render as the set found it, and the set's changes are
  // drawn after it in the grid's order: the same result on any number of threads.
  bool sweep() {
    const int stride = 1 + cellsApart_;
    bool changed = false;
    for (int fromLine = 0; fromLine < stride; ++fromLine)
      for (int fromChar = 0; fromChar < stride; ++fromChar) {
        const int lines = (picture_.lines - fromLine + stride - 1) / stride;
        inShares(lines, threads_, [&](int from, int to) {
          std::vector<ReaderRender::Room> rooms;
          for (const auto& render : renders_) rooms.emplace_back(*render);
          for (int n = from; n < to; ++n)
            for (int j = fromChar; j < picture_.chars; j += stride) {
              const std::size_t cell = unsign((fromLine + n * stride) * picture_.chars + j);
              if (unsettled_[cell] != 0) {
                unsettled_[cell] = 0;
                chooseCell(static_cast<int>(cell), rooms);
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
    // The wider blur reads every window it reaches: it runs only where cells are few.
    renders_.push_back(std::make_unique<ReaderRender>(*seen, layouts, used, blur, lightInk,
                                                      k == 0 ? near_ : -1, chosen_, threads_));
  }

  // Whether the cell took another character than the renders show; if so, they then show it,
  // and the cells whose reading reaches what that wrote are to be chosen again.
  bool drawChange(int cell) {
    const std::size_t c = unsign(cell);
    if (chosen_[c] == drawn_[c]) return false;
    for (const auto& render : renders_) render->place(cell, drawn_[c], chosen_[c]);
    drawn_[c] = chosen_[c];
    const int cells = cellsApart_;
    const int line = cell / picture_.chars, character = cell % picture_.chars;
    for (int i = std::max(0, line - cells); i <= std::min(picture_.lines - 1, line + cells); ++i)
      for (int j = std::max(0, character - cells);
           j <= std::min(picture_.chars - 1, character + cells); ++j)
        if (i != line || j != character) unsettled_[unsign(i * picture_.chars + j)] = 1;
    return true;
  }

  // The likeness with the character at `position` in the cell made ready in `rooms`.
  float scoreOf(int position, std::vector<ReaderRender::Room>& rooms) const {
    float score = renders_[0]->score(position, rooms[0]);
    if (renders_.size() > 1) score += wideWeight_ * renders_[1]->score(position, rooms[1]);
    return score;
  }

  // Chooses the cell's character again, leaving the renders as they are.
  void chooseCell(int cell, std::vector<ReaderRender::Room>& rooms) {
    const int current = chosen_[unsign(cell)];
    if (current < 0) return;  // an empty cell stays so
    std::array<int, MaxCandidates + 8> pool{};
    const int count = poolOf(cell, pool);
    if (count == 0) return;
    for (std::size_t r = 0; r < renders_.size(); ++r) renders_[r]->prepare(cell, current, rooms[r]);
    float bestScore = scoreOf(current, rooms);
    int best = current;
    for (int k = 0; k < count; ++k) {
      const float score = scoreOf(pool[unsign(k)], rooms);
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

  const BlockPicture& picture_;
  const CellCandidates& candidates_;
  int own_;  // how many of each cell's candidates it tries
  int threads_;
  int near_;  // how far from the cell, in blocks, the windows read lie; -1: all it reaches
  float wideWeight_;
  int cellsApart_ = 0;  // how far, less one, cells chosen at once lie apart, and a change unsettles
  std::array<BlockPicture, 2> pictures_;  // the picture in fewer blocks, for either render
  std::vector<std::unique_ptr<ReaderRender>> renders_;  // the blur's, and the wider one's
  std::vector<int> chosen_;
  std::vector<int> drawn_;  // what the renders show of each cell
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
