#include "core/conversion/text_colour_pairs.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/conversion/parallel_shares.h"

namespace zenbrio {

namespace {

// The database's characters by their bytes, in one open table: a text's cells are many and its
// characters a few bytes each, so that a look-up hashes a few bytes and compares one or two
// characters. Of characters the database holds twice, the first.
class CharacterPositions {
 public:
  explicit CharacterPositions(const std::vector<std::string>& characters)
      : characters_(characters) {
    std::size_t size = 16;
    while (size < 2 * characters.size()) size *= 2;
    slots_.assign(size, -1);
    for (std::size_t p = 0; p < characters.size(); ++p) {
      int& slot = slots_[slotOf(characters[p])];
      if (slot < 0) slot = static_cast<int>(p);
    }
  }

  // The character's position, or 0 where the database does not hold it.
  int of(std::string_view character) const {
    const int slot = slots_[slotOf(character)];
    return slot < 0 ? 0 : slot;
  }

 private:
  const std::vector<std::string>& characters_;
  std::vector<int> slots_;  // positions; -1 where empty

  // The slot that holds the character, or the empty one where it would go.
  std::size_t slotOf(std::string_view character) const {
    uint64_t hash = 14695981039346656037u;  // FNV-1a
    for (const char byte : character)
      hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
      const int p = slots_[at];
      if (p < 0 || characters_[static_cast<std::size_t>(p)] == character) return at;
    }
  }
};

}  // namespace

std::vector<int> cellPositions(const CellText& text, const CharDataBase& dataBase, int threads) {
  const CharacterPositions positions(dataBase.CharList);
  const std::size_t chars = static_cast<std::size_t>(std::max(text.chars(), 0));
  std::vector<int> cells(static_cast<std::size_t>(std::max(text.lines(), 0)) * chars);
  inShares(text.lines(), text.lines() * text.chars() >= ManyCells ? threads : 1,
           [&](int from, int to) {
             for (int i = from; i < to; ++i)
               for (int j = 0; j < text.chars(); ++j)
                 cells[static_cast<std::size_t>(i) * chars + static_cast<std::size_t>(j)] =
                     positions.of(text.value(i, j));
           });
  return cells;
}

CellColourPairs textColourPairs(const PixelView& picture, const CharGrid& grid,
                                const CellText& text, const CharDataBase& dataBase,
                                const PairRequest& request, int threads) {
  CellColourBlocks blocks(grid, request.tuning().space);
  for (int i = 0; i < grid.NumLine; ++i)
    blocks.addLine(i, rowsOf(picture, i * grid.CellPixel, grid.CellPixel));
  return fitColourPairs(blocks, request.layouts(), cellPositions(text, dataBase), request.tuning(),
                        threads);
}

}  // namespace zenbrio
