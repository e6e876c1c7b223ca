#pragma once

#include <algorithm>
#include <atomic>
#include <functional>

namespace zenbrio {

// The most threads one conversion by shape runs on: with more, the threads wait on each other
// more than they gain.
constexpr int ConversionThreads = 8;
// Grids of at least this many values are worked on by several threads; smaller ones are done
// sooner by the calling thread alone.
constexpr int LargeGrid = 1 << 16;

// Runs `take` on the calling thread and on up to `helpers` threads kept waiting for work, and
// returns once all of them are done. Starting threads anew for every step costs about half a
// millisecond each time; these are started once. Returns false, having run nothing, when the
// threads are busy with another caller's work or the calling thread is itself at work on a
// share-out, as a helper or as the caller.
bool runOnHelpers(int helpers, const std::function<void()>& take);

// Runs `work(from, to)` over runs that together cover [0, count) once, on at most `most`
// threads (fewer when the machine has fewer; 1 or less: the calling thread alone). The runs are
// small and handed out as threads come free, since items differ in cost. Callers make each item
// depend on its own inputs only, so the result is the same however the items are shared out, or if
// they are all worked on by the calling thread.
template <typename Work>
void inShares(int count, int most, const Work& work) {
  if (count <= 0) return;
  const int threads = std::clamp(most, 1, ConversionThreads);
  if (threads == 1 || count == 1) {
    work(0, count);
    return;
  }
  const int run = std::max(1, count / (threads * 8));
  std::atomic<int> next{0};
  const std::function<void()> take = [&] {
    for (int from = next.fetch_add(run); from < count; from = next.fetch_add(run))
      work(from, std::min(from + run, count));
  };
  if (!runOnHelpers(std::min(threads, (count + run - 1) / run) - 1, take)) work(0, count);
}

}  // namespace zenbrio
