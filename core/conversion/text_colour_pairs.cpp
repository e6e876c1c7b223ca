#include "core/conversion/text_colour_pairs.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace zenbrio {

std::vector<int> cellPositions(const CellText& text, const CharDataBase& dataBase) {
  // Looked up by views of the database's own characters, which outlive the map.
  std::unordered_map<std::string_view, int> position;
  position.reserve(dataBase.CharList.size());
  for (std::size_t p = dataBase.CharList.size(); p-- > 0;)
    position[dataBase.CharList[p]] = static_cast<int>(p);
  std::vector<int> positions;
  positions.reserve(static_cast<std::size_t>(text.lines()) *
                    static_cast<std::size_t>(text.chars()));
  for (int i = 0; i < text.lines(); ++i)
    for (int j = 0; j < text.chars(); ++j) {
      const std::string character = text.value(i, j);
      const auto found = position.find(character);
      positions.push_back(found == position.end() ? 0 : found->second);
    }
  return positions;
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
