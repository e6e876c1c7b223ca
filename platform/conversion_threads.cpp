/*
 * Reads the thread count from the environment.
 */
#include "platform/conversion_threads.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace zenbrio {

int conversionThreadSetting() {
  const char* setting = std::getenv("ZENBRIO_THREADS");
  if (!setting) return 0;
  const std::string_view text(setting);
  int threads = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), threads);
  // from_chars stops at the first foreign character, so the end is checked too: "4x" gives 0, as
  // do "-2" and a number too large for int.
  if (error != std::errc() || end != text.data() + text.size() || threads < 1) return 0;
  return threads;
}

}  // namespace zenbrio
