#pragma once

#include <random>

namespace zenbrio {

// The random numbers of the conversions: one sequence for the whole run, started from the same
// fixed state at every start of the program and never reseeded, so the first conversion after
// a start always gives the same text.
class ConversionRandom {
 public:
  // A uniform draw in [0, 1): the top 24 bits of the next 32-bit value, exact as a float.
  float draw() { return static_cast<float>(generator_() >> 8) * 0x1p-24f; }

 private:
  std::mt19937 generator_;
};

}  // namespace zenbrio
