#include "core/conversion/parallel_shares.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zenbrio {

namespace {

// Threads that wait for work, started on first use and left running to the end of the process,
// which would only wait for them to be stopped; one caller's work at a time. Between steps of a
// conversion they keep looking for work for a moment before they sleep, since being woken takes
// longer than most steps.
class Helpers {
 public:
  Helpers() {
    const int count =
        std::min(ConversionThreads, static_cast<int>(std::thread::hardware_concurrency())) - 1;
    for (int t = 0; t < count; ++t) threads_.emplace_back([this] { serve(); });
  }
  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;

  bool run(int helpers, const std::function<void()>& take) {
    // A thread already at work on a share-out, as a helper or as its caller, does the inner
    // work itself: the helpers are taken, and the caller holds turn_.
    if (sharing_ || threads_.empty()) return false;
    const std::unique_lock<std::mutex> turn(turn_, std::try_to_lock);
    if (!turn.owns_lock()) return false;
    const Sharing sharing;
    job_.store(&take, std::memory_order_relaxed);
    wanted_.store(std::min(helpers, static_cast<int>(threads_.size())));  // publishes job_
    {
      const std::lock_guard<std::mutex> lock(sleep_);
      round_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
    take();
    wanted_.store(0);  // a helper not yet started finds nothing to do
    while (working_.load() != 0) std::this_thread::yield();
    return true;
  }

 private:
  // Marks the calling thread as at work on a share-out while it lives.
  struct Sharing {
    Sharing() { sharing_ = true; }
    ~Sharing() { sharing_ = false; }
    Sharing(const Sharing&) = delete;
    Sharing& operator=(const Sharing&) = delete;
  };

  void serve() {
    sharing_ = true;
    unsigned seen = 0;
    for (;;) {
      awaitRound(seen);
      seen = round_.load(std::memory_order_acquire);
      working_.fetch_add(1);
      int wanted = wanted_.load();
      while (wanted > 0 && !wanted_.compare_exchange_weak(wanted, wanted - 1)) {
      }
      if (wanted > 0) (*job_.load(std::memory_order_relaxed))();
      working_.fetch_sub(1);
    }
  }

  // Waits for a round after `seen`: looking for a moment, then asleep.
  void awaitRound(unsigned seen) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
    while (round_.load(std::memory_order_acquire) == seen) {
      if (std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
        continue;
      }
      std::unique_lock<std::mutex> lock(sleep_);
      wake_.wait(lock, [&] { return round_.load() != seen; });
      return;
    }
  }

  static thread_local bool sharing_;
  std::vector<std::thread> threads_;
  std::mutex turn_;  // one caller at a time
  std::mutex sleep_;
  std::condition_variable wake_;
  std::atomic<const std::function<void()>*> job_{nullptr};
  std::atomic<unsigned> round_{0};
  std::atomic<int> wanted_{0};
  std::atomic<int> working_{0};
};

thread_local bool Helpers::sharing_ = false;

}  // namespace

bool runOnHelpers(int helpers, const std::function<void()>& take) {
  if (helpers <= 0) return false;
  static Helpers& pool = *new Helpers;
  return pool.run(helpers, take);
}

}  // namespace zenbrio
