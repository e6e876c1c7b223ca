/*
 * Sets text on an A4 sheet and gives it out through a caller's painter, as a PDF, as a picture or
 * as PNG bytes. Each way builds a PageFrame in twips and ends in paintPage, so the layout is
 * shared and the scale alone varies. That scale has to agree with the resolution the device
 * reports, because the font is sized in points; the pictures are therefore told their dots per
 * metre before a painter is opened on them.
 */
#include "platform/page/page_sheet.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "core/text/page_layout.h"
#include "platform/page/page_painter.h"

namespace zenbrio {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double MetresPerInch = 0.0254;
constexpr int PngDpi = 300;

// At 300 dpi a pixel is 1440 / 300 = 4.8 twips.
PageFrame sheetFrame(bool landscape, int dpi) {
  return {.widthTwips = double(landscape ? A4LongTwips : A4ShortTwips),
          .heightTwips = double(landscape ? A4ShortTwips : A4LongTwips),
          .twipsPerPixel = TwipsPerInch / dpi};
}

// The size is passed along because PDF and PNG data can hold zero bytes, at which a plain C string
// would end.
std::string bytesOf(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

QPageLayout a4Layout(bool landscape) {
  return QPageLayout(QPageSize(QPageSize::A4),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

void paintSheet(QPainter& painter, int dpi, const CellText& text, bool landscape,
                bool lightOnDark) {
  const PageFrame frame = sheetFrame(landscape, dpi);
  // Paper is white already; a dark sheet is painted whole first.
  if (lightOnDark)
    painter.fillRect(QRectF(0, 0, frame.widthTwips / frame.twipsPerPixel,
                            frame.heightTwips / frame.twipsPerPixel),
                     Qt::black);
  // paintPage draws with whatever pen the painter has, so it is set here.
  painter.setPen(lightOnDark ? Qt::white : Qt::black);
  paintPage(painter, text, frame);
}

std::string sheetPdf(const CellText& text, bool landscape, bool lightOnDark) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The painter and then the writer are destroyed at the end of this block, which finishes the
    // PDF in the buffer before its bytes are copied.
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Zenbrio"));
    // The layout must be set before the painter starts, or the first page would not have it.
    writer.setPageLayout(a4Layout(landscape));
    QPainter painter(&writer);
    paintSheet(painter, writer.resolution(), text, landscape, lightOnDark);
  }
  return bytesOf(bytes);
}

QImage sheetImage(const CellText& text, bool landscape, int dpi, bool lightOnDark) {
  const PageFrame frame = sheetFrame(landscape, dpi);
  QImage image(qRound(frame.widthTwips / frame.twipsPerPixel),
               qRound(frame.heightTwips / frame.twipsPerPixel), QImage::Format_RGB32);
  // The font is sized in points, so the picture must know its own resolution.
  const int dotsPerMetre = qRound(dpi / MetresPerInch);
  // 300 dpi are 11811 dots per metre.
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  // A new QImage holds undefined pixels, so the whole sheet is filled before anything is drawn.
  image.fill(lightOnDark ? Qt::black : Qt::white);
  QPainter painter(&image);
  paintSheet(painter, dpi, text, landscape, lightOnDark);
  return image;
}

QImage sheetImageFitting(const CellText& text, bool landscape, QSize box, bool lightOnDark,
                         const CellColourPairs* colours) {
  // The 1 dpi only serves to get the sheet's size; the scale that comes with it is replaced below.
  const PageFrame whole = sheetFrame(landscape, 1);
  const double inchesWide = whole.widthTwips / TwipsPerInch;
  const double inchesHigh = whole.heightTwips / TwipsPerInch;
  // The tighter side of the box decides.
  const double dpi = std::min(box.width() / inchesWide, box.height() / inchesHigh);
  // The resolution the picture keeps, in whole dots per metre, is the one the font follows.
  const int dotsPerMetre = std::max(1, int(dpi / MetresPerInch));
  // Cutting to whole dots per metre rounds the resolution down, which keeps the picture inside the
  // box: 100 dpi become 3937 dots per metre, kept as 99.9998 dpi. The lower bounds of 1 give even
  // an empty box a valid picture of one pixel.
  const double kept = dotsPerMetre * MetresPerInch;
  QImage image(std::max(1, int(inchesWide * kept)), std::max(1, int(inchesHigh * kept)),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  image.fill(lightOnDark ? Qt::black : Qt::white);
  QPainter painter(&image);
  // paintSheet takes a whole number of dpi and `kept` is a fraction, so the pen and the page are
  // set up here instead.
  painter.setPen(lightOnDark ? Qt::white : Qt::black);
  PageFrame frame = whole;
  frame.twipsPerPixel = TwipsPerInch / kept;
  paintPage(painter, text, frame, 1.0, colours);
  return image;
}

std::string sheetPng(const CellText& text, bool landscape, bool lightOnDark) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Grey levels are all the antialiased text needs, at a third of the size.
  sheetImage(text, landscape, PngDpi, lightOnDark)
      .convertToFormat(QImage::Format_Grayscale8)
      .save(&buffer, "PNG");
  return bytesOf(bytes);
}

}  // namespace zenbrio
