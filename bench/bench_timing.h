#pragma once

// What benchmarks that time two pieces of work side by side, or run the darkness phase without
// a window, share.
#include <chrono>

#include "core/conversion/darkness.h"

namespace zenbrio::bench {

// The wall time of one call, so that two pieces of work timed in turn meet the same load.
inline double millisecondsOf(void (*work)()) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Progress that nobody watches.
struct SilentProgress final : DarknessProgress {
  void lineStarted(int) override {}
  void letEventsRun() override {}
};

}  // namespace zenbrio::bench
