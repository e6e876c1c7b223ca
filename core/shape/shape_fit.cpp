#include "core/shape/shape_fit.h"

namespace zenbrio {

ShapeFit shapeFitFor(bool dark) {
  ShapeFit fit;
  if (dark) return fit;
  return fit;
}

}  // namespace zenbrio
