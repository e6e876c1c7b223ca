#include "core/shape/shape_fit.h"

namespace zenbrio {

ShapeFit shapeFitFor(bool dark) {
  ShapeFit fit;
  // Sending the darkest third to the darkest ink keeps the half-cell likeness on both grounds,
  // but costs more of the quarter-cell one on paper.
  fit.darkest = dark ? 0.32 : 0.24;
  return fit;
}

}  // namespace zenbrio
