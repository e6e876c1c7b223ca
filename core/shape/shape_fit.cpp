#include "core/shape/shape_fit.h"

namespace zenbrio {

ShapeFit shapeFitFor(bool dark) {
  ShapeFit fit;
  // Sending more of the range to the darkest ink keeps a little more of the half-cell likeness
  // but costs more of the quarter-cell one, on paper more than on a screen.
  fit.darkest = dark ? 0.2 : 0.24;
  return fit;
}

}  // namespace zenbrio
