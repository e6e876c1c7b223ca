#pragma once

#include <algorithm>
#include <vector>

#include "core/conversion/mapping.h"
#include "core/database/char_data_base.h"
#include "core/database/database_builder.h"

namespace zenbrio {

// The area of the glyph canvas: a block's ink is a share of it.
constexpr double CanvasArea = double{GlyphSide} * GlyphSide;

// The cell mapping's scale: darkness (turned by the inversion) to ratio to ink, as the ink
// mapping does it.
struct InkScale {
  DarknessRange range;
  double blackCell;
  const CharDataBase& dataBase;
  Inversion inversion;

  double ratio(double dark) const { return cellRatio(range, blackCell, inversion.of(dark)); }
  double ink(double ratio) const {
    return (dataBase.DotsMax - dataBase.DotsMin) * ratio + dataBase.DotsMin;
  }
  int level(double dark) const { return levelOf(dataBase, ratio(dark)); }
};

// The database's positions in ascending ink, equal inks in database order, so that a band of
// ink is one run of them.
class InkOrder {
 public:
  explicit InkOrder(const CharDataBase& dataBase);

  int size() const { return static_cast<int>(positions_.size()); }
  int position(int rank) const { return positions_[static_cast<std::size_t>(rank)]; }
  int ink(int rank) const { return inks_[static_cast<std::size_t>(rank)]; }
  // The first rank whose ink is at least `ink`, or above `ink`; size() when there is none.
  int firstFrom(double ink) const {
    return static_cast<int>(std::lower_bound(inks_.begin(), inks_.end(), ink) - inks_.begin());
  }
  int firstAbove(double ink) const {
    return static_cast<int>(std::upper_bound(inks_.begin(), inks_.end(), ink) - inks_.begin());
  }
  // A rank of the ink nearest to `ink`, the lighter of two as near.
  int nearest(double ink) const {
    const int above = std::min(firstFrom(ink), size() - 1);
    if (above == 0 || this->ink(above) - ink < ink - this->ink(above - 1)) return above;
    return above - 1;
  }

 private:
  std::vector<int> positions_;
  std::vector<int> inks_;
};

}  // namespace zenbrio
