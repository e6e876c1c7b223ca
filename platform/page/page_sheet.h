#pragma once

#include <QImage>
#include <QPageLayout>
#include <string>

#include "core/conversion/colour_pairs.h"
#include "core/grid/cell_grid.h"

class QPainter;

namespace zenbrio {

// The page of a preview on a whole A4 sheet, with the layout of the full-size preview: margin
// 1000 twips, black text on white, or, `lightOnDark`, white text on a black sheet. Files and
// paper share it, so they never disagree with the screen.

// A4 in one orientation, without margins: the painter's origin is the sheet's corner.
QPageLayout a4Layout(bool landscape);

// Paints the sheet on a device of `dpi` dots per inch whose origin is the sheet's corner.
void paintSheet(QPainter& painter, int dpi, const CellText& text, bool landscape,
                bool lightOnDark = false);

// A one-page PDF with the text as real text in an embedded font.
std::string sheetPdf(const CellText& text, bool landscape, bool lightOnDark = false);

// The sheet as a white picture of `dpi` dots per inch (300: 3508 x 2480 pixels landscape).
QImage sheetImage(const CellText& text, bool landscape, int dpi, bool lightOnDark = false);
// The sheet as a white picture as large as fits in `box` pixels; with `colours`, its cells in
// their two colours.
QImage sheetImageFitting(const CellText& text, bool landscape, QSize box, bool lightOnDark = false,
                         const CellColourPairs* colours = nullptr);
std::string sheetPng(const CellText& text, bool landscape, bool lightOnDark = false);

}  // namespace zenbrio
