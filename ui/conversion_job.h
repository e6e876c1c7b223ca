#pragma once

#include <QImage>
#include <QString>

#include "core/conversion_random.h"
#include "core/glyph_layouts.h"
#include "core/working_state.h"

class QWidget;

namespace zenbrio {

// The result file of one conversion.
struct SavedResult {
  QString name;
  QString path;
  bool written = false;
};

// Converts `picture` into the state's CellText and writes the result file into the folder
// Results, with the progress window shown and `mainWindow` disabled meanwhile. With `shapes`,
// the layouts of the state's characters, the characters are chosen by shape, without a random
// draw. When this returns, the progress window is gone and the main window is still disabled.
SavedResult convertToResultFile(WorkingState& state, const QImage& picture, int brightness,
                                ConversionRandom& random, QWidget& mainWindow,
                                const GlyphLayouts* shapes = nullptr);

}  // namespace zenbrio
