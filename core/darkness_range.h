#pragma once

namespace zenbrio {

// The extremes of the cells' darkness, after the brightness has moved them.
struct DarknessRange {
  double DarkMax = 0;
  double DarkMin = 0;
};

}  // namespace zenbrio
