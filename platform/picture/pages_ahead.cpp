#include "platform/picture/pages_ahead.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace zenbrio {

namespace {

// Smaller blocks are mapped in less time than starting a thread takes.
constexpr std::size_t LeastBytes = std::size_t{8} << 20;
// Pieces small enough that the first is mapped before the caller reaches its end.
constexpr std::size_t PieceBytes = std::size_t{512} << 10;
// Mapping pages of one block on more threads than this gains nothing: they wait for each other.
constexpr int Helpers = 2;

}  // namespace

PagesAhead::PagesAhead(void* memory, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  if (bytes < LeastBytes) return;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Only whole pages inside the block are mapped.
  const std::size_t skip = (page - reinterpret_cast<uintptr_t>(memory) % page) % page;
  first_ = static_cast<char*>(memory) + skip;
  length_ = (bytes - skip) / page * page;
  try {
    for (int i = 0; i < Helpers; ++i)
      helpers_.emplace_back([this](const std::stop_token& stop) { mapPieces(stop); });
  } catch (const std::system_error&) {
    // Without a thread to spare, the caller's writes map the pages as they come.
  }
#else
  (void)memory;
  (void)bytes;
#endif
}

void PagesAhead::mapPieces(const std::stop_token& stop) {
#ifdef MADV_POPULATE_WRITE
  while (!stop.stop_requested()) {
    const std::size_t piece = claimed_.fetch_add(PieceBytes);
    if (piece >= length_) return;
    // A system that cannot map ahead says so at once; the caller's writes map the pages then.
    if (madvise(first_ + piece, std::min(PieceBytes, length_ - piece), MADV_POPULATE_WRITE) != 0)
      return;
  }
#else
  (void)stop;
#endif
}

}  // namespace zenbrio
