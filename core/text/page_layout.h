#pragma once

namespace zenbrio {

// An A4 sheet, 210 x 297 mm, in twips.
inline constexpr int A4ShortTwips = 11906;
inline constexpr int A4LongTwips = 16838;

// Where the converted text goes on a page: square cells of one pitch, chosen so that the whole
// grid fits inside a margin of 1000 twips x f on every side, anchored at the top-left margin.
// The font's size equals the pitch, so full-width characters sit edge to edge.
struct PageLayout {
  int lines = 0;  // 0 for an empty grid, which draws nothing
  int chars = 0;
  double pitch = 0;       // twips
  double fontPoints = 0;  // 20 twips to the point
  double origin = 0;      // twips from the page's top-left corner, in x and in y

  bool empty() const { return lines == 0 || chars == 0; }
  double x(int column) const { return origin + column * pitch; }
  double y(int line) const { return origin + line * pitch; }
};

// The layout of a grid on a page of inner size width x height twips, margin factor f.
PageLayout pageLayout(double width, double height, int chars, int lines, double f);

}  // namespace zenbrio
