/*
 * Draws each cell of a text as a coloured square with its glyph on top, over the blank sheet that
 * an empty text gives. The layout is computed in twips and divided by a twips-per-pixel scale
 * taken from the sheet's own resolution.
 */
#include "ui/preview/coloured_sheet.h"

#include <QFontMetricsF>
#include <QPainter>

#include "core/text/page_layout.h"
#include "platform/glyphs/font_substitution.h"
#include "platform/page/page_sheet.h"

namespace zenbrio {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double MetresPerInch = 0.0254;

QColor colourOf(uint32_t rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

}  // namespace

QImage colouredSheetFitting(const CellText& text, const CellColourPairs& pairs, bool landscape,
                            QSize box, bool lightOnDark) {
  // The bare sheet of the plain page, of its size, resolution and ground.
  QImage image = sheetImageFitting(CellText(), landscape, box, lightOnDark);
  const double dpi = image.dotsPerMeterX() * MetresPerInch;
  // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so a pitch of 150 twips gives squares 10
  // pixels wide.
  const double scale = TwipsPerInch / dpi;  // twips per pixel
  const PageLayout page =
      pageLayout(landscape ? A4LongTwips : A4ShortTwips, landscape ? A4ShortTwips : A4LongTwips,
                 text.chars(), text.lines(), 1.0);
  if (page.empty()) return image;
  QPainter painter(&image);
  QFont font;
  font.setFamily(MsGothicIdeographic);
  font.setPointSizeF(page.fontPoints);
  painter.setFont(font);
  // drawText places the baseline, so the ascent lowers each glyph from its cell's top; it is
  // measured for this image because a point size in pixels depends on the resolution.
  const double ascent = QFontMetricsF(font, painter.device()).ascent();
  const double side = page.pitch / scale;
  for (int i = 0; i < page.lines; ++i)
    for (int j = 0; j < page.chars; ++j) {
      const ColourPair pair = pairs.value(i, j);
      const QPointF corner(page.x(j) / scale, page.y(i) / scale);
      painter.fillRect(QRectF(corner, QSizeF(side, side)), colourOf(pair.paper));
      painter.setPen(colourOf(pair.ink));
      painter.drawText(corner + QPointF(0, ascent), QString::fromStdString(text.value(i, j)));
    }
  return image;
}

}  // namespace zenbrio
