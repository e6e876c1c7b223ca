#pragma once

#include <vector>

#include "core/conversion/convert.h"

namespace zenbrio {

// Each cell's database position, cell by cell along each line; 0 for a character the database
// does not hold. A large text's lines on up to `threads` threads.
std::vector<int> cellPositions(const CellText& text, const CharDataBase& dataBase, int threads = 1);

// Every cell's ink and paper for the characters of `text`, a conversion of `picture` on `grid`
// with `dataBase`: the pairs that the conversion would have fitted, asked for afterwards. The
// characters stay as they are, whatever the tuning says of choosing them again.
CellColourPairs textColourPairs(const PixelView& picture, const CharGrid& grid,
                                const CellText& text, const CharDataBase& dataBase,
                                const PairRequest& request, int threads);

}  // namespace zenbrio
