#pragma once

#include <string>

#include "core/grid/cell_grid.h"
#include "core/text/coloured_text.h"

namespace zenbrio {

// How a text is shown on its page.
struct HtmlPageStyle {
  std::string title;  // the picture's name
  bool lightOnDark = false;
  const CellColours* colours = nullptr;  // none: every character in the page's text colour
};

// A whole HTML5 page in UTF-8 that shows the text as it is meant to be seen: the lines in one
// block of a fixed-pitch Japanese font, with no space between lines, each run of equal colour
// in one span when colours are given.
std::string htmlPage(const CellText& text, const HtmlPageStyle& style);

// One page of several texts, each in a section of its own under its picture's name: the page's
// opening (titled `title`), a section for each text, and its end. The texts are shown as
// htmlPage shows one.
std::string htmlSectionsOpening(const std::string& title, bool lightOnDark);
std::string htmlSection(const CellText& text, const std::string& name, const CellColours* colours);
std::string htmlSectionsEnd();

// The page's parts, for pages of several texts: all up to the body's first element, and the
// lines of one text, to go in a pre element.
std::string htmlPageHead(const HtmlPageStyle& style);
std::string htmlPageLines(const CellText& text, const CellColours* colours);

}  // namespace zenbrio
