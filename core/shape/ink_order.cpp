/*
 * Sorts database positions by ink and keeps the inks alongside, so a binary search over them
 * yields ranks.
 */
#include "core/shape/ink_order.h"

#include <numeric>

namespace zenbrio {

InkOrder::InkOrder(const CharDataBase& dataBase) {
  positions_.resize(static_cast<std::size_t>(dataBase.CharCount));
  std::iota(positions_.begin(), positions_.end(), 0);
  // Inks 5, 3, 5 give positions 1, 0, 2.
  std::stable_sort(positions_.begin(), positions_.end(), [&](int a, int b) {
    return dataBase.CharDots[static_cast<std::size_t>(a)] <
           dataBase.CharDots[static_cast<std::size_t>(b)];
  });
  for (int p : positions_) inks_.push_back(dataBase.CharDots[static_cast<std::size_t>(p)]);
}

}  // namespace zenbrio
