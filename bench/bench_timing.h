#pragma once

// What benchmarks that time two pieces of work side by side, or run the darkness phase without
// a window, share.
#include <chrono>

#include "core/conversion/convert.h"
#include "core/database/char_data_base.h"

namespace zenbrio::bench {

// The wall time of one call, so that two pieces of work timed in turn meet the same load.
inline double millisecondsOf(void (*work)()) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The fewest characters a database holds, with made-up inks: the standard conversion with them
// is its darkness phase and next to nothing else.
inline CharDataBase elevenCharacters() {
  CharDataBase dataBase;
  dataBase.CharCount = MinCharCount;
  for (int k = 0; k < MinCharCount; ++k) {
    dataBase.CharList.emplace_back(1, static_cast<char>('A' + k));
    dataBase.CharDots.push_back(static_cast<int16_t>(100 * (k + 1)));
  }
  dataBase.DotsMin = dataBase.CharDots.front();
  dataBase.DotsMax = dataBase.CharDots.back();
  return dataBase;
}

// The standard conversion with that database, on its own random sequence.
inline ConversionRequest standardRequest(const CharDataBase& dataBase) {
  return {.dataBase = dataBase};
}

}  // namespace zenbrio::bench
