/*
 * Keeps a page's drawing in an image that showPage fills and paintEvent copies out. A size must be
 * set before showPage, as the image starts out null.
 */
#include "ui/preview/page_surface.h"

#include <QPainter>

#include "platform/page/page_painter.h"
#include "ui/widgets/twips.h"

namespace zenbrio {

PageSurface::PageSurface(QWidget* parent) : QWidget(parent) {
  // The buffer has the widget's size after setSizeTwips, so painting covers it whole and Qt need
  // not erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageSurface::setSizeTwips(int width, int height) {
  width_ = width;
  height_ = height;
  resize(twipsToPixels(width), twipsToPixels(height));
  QImage resized(size(), QImage::Format_RGB32);
  resized.fill(palette().color(QPalette::Base));
  // The temporary painter ends with this statement, before buffer_ comes to share the image.
  if (!buffer_.isNull()) QPainter(&resized).drawImage(0, 0, buffer_);
  buffer_ = resized;
  update();
}

void PageSurface::moveTwips(int left, int top) {
  left_ = left;
  top_ = top;
  move(twipsToPixels(left), twipsToPixels(top));
}

void PageSurface::showPage(const CellText& text, bool lightOnDark) {
  buffer_.fill(lightOnDark ? QColor(Qt::black) : palette().color(QPalette::Base));
  QPainter painter(&buffer_);
  painter.setPen(lightOnDark ? QColor(Qt::white) : palette().color(QPalette::Text));
  paintPage(painter, text,
            {.widthTwips = double(width_),
             .heightTwips = double(height_),
             .twipsPerPixel = TwipsPerPixel});
  update();
}

void PageSurface::paintEvent(QPaintEvent*) {
  QPainter(this).drawImage(0, 0, buffer_);
}

}  // namespace zenbrio
