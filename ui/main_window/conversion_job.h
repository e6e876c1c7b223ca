#pragma once

#include <QImage>
#include <QString>
#include <string>

#include "core/conversion/convert.h"
#include "core/conversion/darkness.h"
#include "core/grid/cell_grid.h"
#include "core/grid/char_grid.h"

namespace zenbrio {

// The result file of one conversion.
struct SavedResult {
  QString name;
  QString path;
  bool written = false;
};

// What one conversion made: the cells' darkness, their text and its file, and the cells'
// colours when the request asked for them.
struct ConversionResult {
  Conversion conversion;
  SavedResult saved{};
};

// Where a conversion's text is saved: in the folder Results under the base folder, under the
// result name of the picture.
struct ResultPlace {
  std::string basePath;
  std::string pictureName;
};

// Converts `picture` on `grid` as `request` asks and writes the text into its place, with the
// progress window shown meanwhile (it reports the request's progress). When this returns, the
// progress window is gone.
ConversionResult convertToResultFile(const QImage& picture, const CharGrid& grid,
                                     ConversionRequest request, const ResultPlace& place);

}  // namespace zenbrio
