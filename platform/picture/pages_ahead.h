#pragma once

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace zenbrio {

// Has the system map the pages of a large block of fresh memory, from its start on, on helper
// threads while the caller fills it. The first write to a page of fresh memory stops for the system
// to map it; for a 12-megapixel picture those stops take about half as long as the decoding itself,
// and taken ahead on other threads they overlap it. Mapping leaves the contents as they are, so the
// helpers never race the caller. Where the system cannot map ahead, nothing is done.
class PagesAhead {
 public:
  PagesAhead(void* memory, std::size_t bytes);
  // Stops the helpers and waits for them.
  ~PagesAhead() = default;
  PagesAhead(const PagesAhead&) = delete;
  PagesAhead& operator=(const PagesAhead&) = delete;

 private:
  void mapPieces(const std::stop_token& stop);

  char* first_ = nullptr;                // the block's first whole page
  std::size_t length_ = 0;               // its whole pages, in bytes
  std::atomic<std::size_t> claimed_{0};  // how far from first_ the helpers have taken pieces
  std::vector<std::jthread> helpers_;    // last, so that they stop before the rest goes
};

}  // namespace zenbrio
