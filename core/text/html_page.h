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

// One page of several texts, each in a section of its own under its picture's name: the page's
// opening (titled `title`), a section for each text, and its end. The texts are shown as
// htmlPage shows one.
// With `pairs`, the page's rules for texts shown in their two colours too.
std::string htmlSectionsOpening(const std::string& title, bool lightOnDark, bool pairs = false);
// With `pairs`, the text in its inks and papers, in place of `colours`.
std::string htmlSection(const CellText& text, const std::string& name, const CellColours* colours,
                        const CellColourPairs* pairs = nullptr);
std::string htmlSectionsEnd();

// The page's parts, for pages of several texts: all up to the body's first element (with
// `pairs`, with the rules of htmlPairedBlock), the lines of one text, to go in a pre element,
// and one text in its inks and papers, a div (with `attributes` added to its tag) holding its
// pre element.
std::string htmlPageHead(const HtmlPageStyle& style, bool pairs = false);
std::string htmlPageLines(const CellText& text, const CellColours* colours);
std::string htmlPairedBlock(const CellText& text, const CellColourPairs& pairs,
                            const std::string& attributes);

}  // namespace zenbrio
