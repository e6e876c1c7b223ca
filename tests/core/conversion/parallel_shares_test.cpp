#include "core/conversion/parallel_shares.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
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
// waiting threads: each caller gets a share of them, and a thread already at work on a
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

// A step that starts while another caller's step holds some of the helpers (the live preview
// converting when "変換実行" is clicked) is still worked on by several threads.
TEST(InShares, ACallerThatComesWhileAnotherWorksGetsHelpersToo) {
  if (std::thread::hardware_concurrency() < 4) GTEST_SKIP() << "needs four cores";
  using namespace std::chrono_literals;
  std::atomic<bool> secondDone{false};
  std::atomic<int> firstStarted{0};
  // The first caller's two items wait for the second caller to finish, so its step outlasts
  // the second's whole step.
  std::thread first([&] {
    inShares(2, 2, [&](int from, int to) {
      firstStarted += to - from;
      const auto until = std::chrono::steady_clock::now() + 10s;
      while (!secondDone && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    });
  });
  while (firstStarted < 2) std::this_thread::sleep_for(1ms);
  std::mutex mutex;
  std::set<std::thread::id> workers;
  inShares(64, ConversionThreads, [&](int from, int to) {
    for (int k = from; k < to; ++k) std::this_thread::sleep_for(2ms);
    const std::lock_guard lock(mutex);
    workers.insert(std::this_thread::get_id());
  });
  secondDone = true;
  first.join();
  EXPECT_GT(workers.size(), 1u);
}

}  // namespace
}  // namespace zenbrio
