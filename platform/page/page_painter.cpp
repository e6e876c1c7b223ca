/*
 * Draws text cell by cell at the places pageLayout works out in twips, turned into device pixels
 * by the frame's scale. An optional grid of colour pairs adds a filled square behind each glyph
 * and sets its pen.
 */
#include "platform/page/page_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include "core/text/page_layout.h"
#include "platform/glyphs/font_substitution.h"

namespace zenbrio {

namespace {

// fromRgb ignores the alpha bits, so the colour is opaque whatever they hold.
QColor colourOf(uint32_t rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

}  // namespace

void paintPage(QPainter& painter, const CellText& text, const PageFrame& frame, double f,
               const CellColourPairs* colours) {
  const PageLayout page =
      pageLayout(frame.widthTwips, frame.heightTwips, text.chars(), text.lines(), f);
  if (page.empty()) return;
  QFont font;
  font.setFamily(MsGothicIdeographic);
  font.setPointSizeF(page.fontPoints);
  painter.setFont(font);
  // Positions name a text's top-left corner; the painter wants its baseline.
  const double ascent = QFontMetricsF(font, painter.device()).ascent();
  // Dividing twips by this gives pixels: at 15 twips per pixel, 300 twips are 20 pixels.
  const double scale = frame.twipsPerPixel;
  for (int i = 0; i < page.lines; ++i) {
    const double y = page.y(i) / scale + ascent;
    for (int j = 0; j < page.chars; ++j) {
      if (colours) {
        const ColourPair pair = colours->value(i, j);
        const double side = page.pitch / scale;
        painter.fillRect(QRectF(page.x(j) / scale, page.y(i) / scale, side, side),
                         colourOf(pair.paper));
        // The pen is not put back, so the painter leaves here with the last cell's ink.
        painter.setPen(colourOf(pair.ink));
      }
      painter.drawText(QPointF(page.x(j) / scale, y), QString::fromStdString(text.value(i, j)));
    }
  }
}

}  // namespace zenbrio
