#include "core/conversion/parallel_shares.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace zenbrio {
namespace {

// How many times each item of [0, count) was worked on by inShares.
std::vector<int> timesWorked(int count, int most) {
  std::vector<std::atomic<int>> seen(static_cast<std::size_t>(count));
  inShares(count, most, [&](int from, int to) {
    EXPECT_LE(0, from);
    EXPECT_LT(from, to);
    EXPECT_LE(to, count);
    for (int k = from; k < to; ++k) ++seen[static_cast<std::size_t>(k)];
  });
  return {seen.begin(), seen.end()};
}

TEST(InShares, EveryItemIsWorkedOnExactlyOnce) {
  for (const int count : {0, 1, 7, 64, 1001})
    for (const int most : {1, 3, ConversionThreads}) {
      const std::vector<int> times = timesWorked(count, most);
      for (int k = 0; k < count; ++k)
        ASSERT_EQ(times[static_cast<std::size_t>(k)], 1) << count << " " << most << " " << k;
    }
}

// Conversions run side by side (the command's --jobs) and steps within steps share the same
// waiting threads: whoever finds them busy does its own work, and a thread already at work on a
// share-out, the caller's own or a helper, does the work of a step within it itself.
TEST(InShares, CallersSideBySideAndWithinEachOtherEachGetEveryItemOnce) {
  std::vector<std::thread> callers;
  callers.reserve(4);
  std::atomic<int> wrong{0};
  for (int c = 0; c < 4; ++c)
    callers.emplace_back([&] {
      for (int round = 0; round < 50; ++round) {
        std::vector<std::atomic<int>> seen(300);
        inShares(30, ConversionThreads, [&](int from, int to) {
          for (int k = from; k < to; ++k)
            inShares(10, ConversionThreads, [&](int a, int b) {
              for (int j = a; j < b; ++j)
                ++seen[static_cast<std::size_t>(k) * 10 + static_cast<std::size_t>(j)];
            });
        });
        for (const std::atomic<int>& s : seen) wrong += s != 1;
      }
    });
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace zenbrio
