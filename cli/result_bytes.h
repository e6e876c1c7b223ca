#pragma once

#include <optional>
#include <string>

#include "cli/convert_options.h"
#include "core/conversion/convert.h"
#include "core/grid/cell_grid.h"
#include "core/text/coloured_text.h"

namespace zenbrio::cli {

// How every text of a run is written.
struct ResultStyle {
  Format format = Format::Text;
  Encoding encoding = Encoding::CodePage932;  // of text; a page is always UTF-8
  std::optional<ColourDepth> colour;
  bool lightOnDark = false;
  bool fgOnly = false;   // colour for the ink alone, each cell's mean
  bool section = false;  // a page's section of its own, among several on one page
  // A palette's pairs chosen with each cell's error carried on to the cells after it; off for
  // the frames of a sequence.
  bool carryErrors = true;
};

// The kind of result file, as the end of its name: "txt" or "html".
const char* resultKind(const ResultStyle& style);

// What ends each line of the text, and so stands between two texts on standard output.
const char* lineEnd(const ResultStyle& style);

// A picture's text as it is written, in the colours of its conversion when the style asks for
// them; `title` names the page. Nothing when a character has no code in the encoding.
std::optional<std::string> resultBytes(const Conversion& conversion, const ResultStyle& style,
                                       const std::string& title);

}  // namespace zenbrio::cli
