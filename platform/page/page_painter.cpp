/*
 * Draws converted text cell by cell, turning the layout's positions from twips into device pixels.
 */
#include "platform/page/page_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include "core/text/page_layout.h"
#include "platform/glyphs/font_substitution.h"

namespace zenbrio {

void paintPage(QPainter& painter, const CellText& text, const PageFrame& frame, double f) {
  const PageLayout page =
      pageLayout(frame.widthTwips, frame.heightTwips, text.chars(), text.lines(), f);
  if (page.empty()) return;
  QFont font;
  font.setFamily(MsGothicIdeographic);
  font.setPointSizeF(page.fontPoints);
  painter.setFont(font);
  // Positions name a text's top-left corner; the painter wants its baseline.
  const double ascent = QFontMetricsF(font, painter.device()).ascent();
  // At 15 twips per pixel, 1000 twips become 66.67 pixels; the fraction is kept, so rounding does
  // not shift cells.
  const double scale = frame.twipsPerPixel;
  for (int i = 0; i < page.lines; ++i) {
    const double y = page.y(i) / scale + ascent;
    // Each cell is placed on its own, so a glyph's advance width cannot push the following ones
    // along.
    for (int j = 0; j < page.chars; ++j)
      painter.drawText(QPointF(page.x(j) / scale, y), QString::fromStdString(text.value(i, j)));
  }
}

}  // namespace zenbrio
