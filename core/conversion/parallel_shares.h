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
// Texts of at least this many cells are worked on by several threads where each cell costs a
// few hundred instructions (its escapes written, its character looked up); fewer are done
// sooner than the threads are woken.
constexpr int ManyCells = 4096;

// Runs `take` on the calling thread and on up to `helpers` threads kept waiting for work, and
// returns once all of them are done. Starting threads anew for every step costs about half a
// millisecond each time; these are started once, one fewer than the machine's cores, at most
// ConversionThreads - 1.
//
// Callers side by side (the window's live preview and "変換実行", the command's pictures) each
// get a share: a caller asks for at most the helpers divided by the callers at work at that
// moment, and the helpers free at the end of a step go to whichever caller still asks. A helper
// is never taken from a step it is in, since each step is short.
//
// Returns false, having run nothing, when the calling thread is itself at work on a share-out,
// as a helper or as the caller (the step within a step is done by the thread alone), when the
// machine has one core, or when ConversionThreads callers are at work already.
//
// Invariants of the pool (parallel_shares.cpp):
// - a caller's slot holds its `take` from before its count of wanted helpers is set above 0
//   until after the caller has seen that no helper is in the slot: a helper counts itself in
//   before it claims a wanted place and out after `take` returns, so `take` is never called
//   once its caller has returned;
// - a slot is taken and given back under a mutex; the counts of wanted and working helpers are
//   atomics, and each helper's claim is a compare-and-swap of the wanted count;
// - a helper looks for work for a moment after each round before it sleeps, since being woken
//   takes longer than most steps; every new job starts a round, which wakes the sleepers.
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
