/*
 * Checks that sharing out `count` items hands each index to exactly one share, for counts from
 * none to 1001 and several share limits.
 */
#include "core/parallel_shares.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace zenbrio {
namespace {

TEST(InShares, EveryItemIsWorkedOnExactlyOnce) {
  for (const int count : {0, 1, 7, 64, 1001})
    for (const int most : {1, 3, ConversionThreads}) {
      // Atomic because shares may run at the same time; a plain counter could lose a second visit.
      std::vector<std::atomic<int>> seen(static_cast<std::size_t>(count));
      inShares(count, most, [&](int from, int to) {
        ASSERT_LE(0, from);
        ASSERT_LT(from, to);
        ASSERT_LE(to, count);
        for (int k = from; k < to; ++k) ++seen[static_cast<std::size_t>(k)];
      });
      for (int k = 0; k < count; ++k)
        ASSERT_EQ(seen[static_cast<std::size_t>(k)], 1) << count << " " << most << " " << k;
    }
}

}  // namespace
}  // namespace zenbrio
