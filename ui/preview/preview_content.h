#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "core/conversion/colour_pairs.h"
#include "core/grid/cell_grid.h"
#include "core/text/coloured_text.h"

namespace zenbrio {

// What a preview shows: the text of one conversion and the path of its result file, beside
// which the page's own files are offered; for the web page, the picture's name, its cells'
// colours and whether the tone was turned round.
struct PreviewContent {
  CellText text;
  QString resultPath;
  std::string pictureName;
  CellColours colours;
  bool lightOnDark = false;
  CellColourPairs pairs;  // each cell's ink and paper, for the web page
  // When `pairs` is empty: fits them for `text` from what the conversion was made of, once the
  // web page is asked for; nothing when that is no longer at hand. Empty: no such fit.
  std::function<std::optional<CellColourPairs>(const CellText& text)> fitPairs;
};

}  // namespace zenbrio
