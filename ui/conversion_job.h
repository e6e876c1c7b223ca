#pragma once

#include <QImage>
#include <QString>

#include "core/cell_grid.h"
#include "core/conversion_random.h"
#include "core/darkness.h"
#include "core/working_state.h"

namespace zenbrio {

// The result file of one conversion.
struct SavedResult {
  QString name;
  QString path;
  bool written = false;
};

// What one conversion made: the cells' darkness, their text and its file.
struct ConversionResult {
  CellDarkness darkness;
  CellText text;
  SavedResult saved;
};

// Converts `picture` on the state's grid with its database and writes the text into the folder
// Results under the picture's result name, with the progress window shown meanwhile. When this
// returns, the progress window is gone.
ConversionResult convertToResultFile(const WorkingState& state, const QImage& picture,
                                     int brightness, ConversionRandom& random);

}  // namespace zenbrio
