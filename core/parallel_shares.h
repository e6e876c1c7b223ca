#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace zenbrio {

// The most threads one conversion by shape runs on: with more, the threads wait on each other
// more than they gain.
constexpr int ConversionThreads = 8;

// Runs `work(from, to)` over runs that together cover [0, count) once, on at most `most`
// threads (fewer when the machine has fewer). The runs are small and handed out as threads
// come free, since items differ in cost. Callers make each item depend on its own inputs only,
// so the result is the same however the items are shared out.
template <typename Work>
void inShares(int count, int most, const Work& work) {
  static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const int threads = static_cast<int>(std::min(cores, static_cast<unsigned>(std::max(most, 1))));
  if (threads == 1 || count < 2) {
    if (count > 0) work(0, count);
    return;
  }
  const int run = std::max(1, count / (threads * 8));
  std::atomic<int> next{0};
  const auto take = [&] {
    for (int from = next.fetch_add(run); from < count; from = next.fetch_add(run))
      work(from, std::min(from + run, count));
  };
  std::vector<std::thread> workers;
  for (int t = 1; t < std::min(threads, (count + run - 1) / run); ++t) workers.emplace_back(take);
  take();
  for (std::thread& worker : workers) worker.join();
}

}  // namespace zenbrio
