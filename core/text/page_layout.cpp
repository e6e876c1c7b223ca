/*
 * Fits a grid of square cells inside a page's margins.
 */
#include "core/text/page_layout.h"

namespace zenbrio {

PageLayout pageLayout(double width, double height, int chars, int lines, double f) {
  PageLayout page;
  page.origin = 1000.0 * f;
  // Returning here avoids a division by zero and leaves the layout empty, with only its origin
  // set.
  if (chars <= 0 || lines <= 0) return page;
  page.lines = lines;
  page.chars = chars;
  const double byWidth = (width - 2000.0 * f) / chars;
  const double byHeight = (height - 2000.0 * f) / lines;
  // The tighter direction decides, so the grid overflows neither.
  page.pitch = byHeight < byWidth ? byHeight : byWidth;
  page.fontPoints = page.pitch / 20.0;
  return page;
}

}  // namespace zenbrio
