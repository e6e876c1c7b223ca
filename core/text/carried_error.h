#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/conversion/colour_space.h"

namespace zenbrio {

// The error that a pass along each line and down the lines carries on from every cell to the
// cells after it, as Floyd and Steinberg spread it (7/16 to the right; 3/16, 5/16 and 1/16 to
// the cells below left, below and below right), times a share. So an area of a colour that
// cells cannot show one by one comes out near it on the whole, the same on any machine.
class CarriedError {
 public:
  CarriedError(int chars, float share)
      : share_(share), here_(static_cast<std::size_t>(chars) + 2), below_(here_.size()) {}

  // The error carried into cell `j` of the line under way.
  Triple at(int j) const { return here_[static_cast<std::size_t>(j) + 1]; }
  // Carries on what cell `j` of the line under way lacks.
  void carry(int j, Triple lacking) {
    const std::size_t at = static_cast<std::size_t>(j) + 1;
    add(here_[at + 1], lacking, share_ * 7 / 16);
    add(below_[at - 1], lacking, share_ * 3 / 16);
    add(below_[at], lacking, share_ * 5 / 16);
    add(below_[at + 1], lacking, share_ * 1 / 16);
  }
  void nextLine() {
    here_.swap(below_);
    std::fill(below_.begin(), below_.end(), Triple{});
  }

 private:
  static void add(Triple& to, Triple lacking, float times) {
    to = {to.x + times * lacking.x, to.y + times * lacking.y, to.z + times * lacking.z};
  }

  float share_;
  // A cell wider on either side, so that the first and last cells need no care.
  std::vector<Triple> here_, below_;
};

}  // namespace zenbrio
