#include "core/conversion/parallel_shares.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zenbrio {

namespace {

// One caller's work, while it lasts.
struct Job {
  std::atomic<const std::function<void()>*> take{nullptr};
  std::atomic<int> wanted{0};   // helpers it may still take
  std::atomic<int> working{0};  // helpers in the slot: in `take`, or about to claim
};

// Threads that wait for work, started on first use and left running to the end of the process,
// which would only wait for them to be stopped.
class Helpers {
 public:
  Helpers() {
    const int count =
        std::min(ConversionThreads, static_cast<int>(std::thread::hardware_concurrency())) - 1;
    for (int t = 0; t < count; ++t) threads_.emplace_back([this, t] { serve(t); });
  }
  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;

  bool run(int helpers, const std::function<void()>& take) {
    // A thread already at work on a share-out, as a helper or as its caller, does the inner
    // work itself.
    if (sharing_ || threads_.empty()) return false;
    Job* job = claimSlot();
    if (!job) return false;
    const Sharing sharing;
    const int share = std::max(1, static_cast<int>(threads_.size()) / callers_.load());
    job->take.store(&take, std::memory_order_relaxed);
    job->wanted.store(std::min(helpers, share));  // publishes take
    {
      const std::lock_guard<std::mutex> lock(sleep_);
      round_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
    take();
    job->wanted.store(0);  // a helper not yet in finds nothing to do
    while (job->working.load() != 0) std::this_thread::yield();
    giveBack(*job);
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

  Job* claimSlot() {
    const std::lock_guard<std::mutex> lock(slots_);
    for (Job& job : jobs_)
      if (!job.take.load(std::memory_order_relaxed)) {
        // Marked taken at once; the caller's own take replaces this before any helper may
        // claim a place.
        job.take.store(&Taken, std::memory_order_relaxed);
        callers_.fetch_add(1);
        return &job;
      }
    return nullptr;
  }

  void giveBack(Job& job) {
    const std::lock_guard<std::mutex> lock(slots_);
    job.take.store(nullptr, std::memory_order_relaxed);
    callers_.fetch_sub(1);
  }

  void serve(int index) {
    sharing_ = true;
    unsigned seen = 0;
    for (;;) {
      awaitRound(seen);
      // Read before looking, so that a job posted meanwhile starts a round not yet seen.
      seen = round_.load(std::memory_order_acquire);
      while (helpAny(index)) {
      }
    }
  }

  // Helps one job that wants a helper, looking from a place of the helper's own so that the
  // helpers spread over the jobs. False when none wants one.
  bool helpAny(int index) {
    for (std::size_t k = 0; k < jobs_.size(); ++k) {
      Job& job = jobs_[(static_cast<std::size_t>(index) + k) % jobs_.size()];
      if (job.wanted.load() <= 0) continue;
      job.working.fetch_add(1);
      int wanted = job.wanted.load();
      while (wanted > 0 && !job.wanted.compare_exchange_weak(wanted, wanted - 1)) {
      }
      if (wanted > 0) (*job.take.load(std::memory_order_relaxed))();
      job.working.fetch_sub(1);
      if (wanted > 0) return true;
    }
    return false;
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
  static const std::function<void()> Taken;
  std::vector<std::thread> threads_;
  std::array<Job, ConversionThreads> jobs_;
  std::atomic<int> callers_{0};
  std::mutex slots_;
  std::mutex sleep_;
  std::condition_variable wake_;
  std::atomic<unsigned> round_{0};
};

thread_local bool Helpers::sharing_ = false;
const std::function<void()> Helpers::Taken = [] {};

}  // namespace

bool runOnHelpers(int helpers, const std::function<void()>& take) {
  if (helpers <= 0) return false;
  static Helpers& pool = *new Helpers;
  return pool.run(helpers, take);
}

}  // namespace zenbrio
