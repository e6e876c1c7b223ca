#pragma once

#include <QImage>
#include <QString>

#include "core/conversion/conversion_random.h"
#include "core/conversion/darkness.h"
#include "core/grid/cell_grid.h"
#include "core/shape/glyph_layouts.h"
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
// Results under the picture's result name, with the progress window shown meanwhile. With
// `shapes`, the layouts of the database's characters, the characters are chosen by shape,
// without a random draw. When this returns, the progress window is gone.
ConversionResult convertToResultFile(const WorkingState& state, const QImage& picture,
                                     int brightness, ConversionRandom& random,
                                     const GlyphLayouts* shapes = nullptr);

}  // namespace zenbrio
