#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zenbrio {

// All eight groups together; every stored database rests on this capacity.
constexpr int CharCapacity = 6699;

// Fewer characters than this leave the conversion nothing to choose from: ten positions above
// the last base position are open to the random pick.
constexpr int MinCharCount = 11;

// A character database, CharCount characters in database order with the ink of each and the
// extremes of that ink. The numbers keep the 16-bit width of the database file.
struct CharDataBase {
  int16_t CharCount = 0;
  int16_t DotsMax = 0;
  int16_t DotsMin = 0;
  std::vector<std::string> CharList;
  std::vector<int16_t> CharDots;
};

}  // namespace zenbrio
