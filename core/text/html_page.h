#pragma once

#include <string>

#include "core/conversion/colour_pairs.h"
#include "core/grid/cell_grid.h"
#include "core/text/coloured_text.h"

namespace zenbrio {

// How a text is shown on its page.
struct HtmlPageStyle {
  std::string title;  // the picture's name
  bool lightOnDark = false;
  const CellColours* colours = nullptr;  // none: every character in the page's text colour
  // Each cell's ink and paper, in place of `colours`.
  const CellColourPairs* pairs = nullptr;
};

// A whole HTML5 page in UTF-8 that shows the text as it is meant to be seen: the lines in one
// block of a fixed-pitch Japanese font, with no space between lines, each run of equal colour
// in one span when colours are given. With pairs, the inks and the papers are two pictures of a
// pixel per cell, the papers' under the text and the inks' painted into its characters: a few
// bytes a cell, where a span of two colours for each would take some fifty.
std::string htmlPage(const CellText& text, const HtmlPageStyle& style);

}  // namespace zenbrio
