#include "ui/page_surface.h"

#include <QFontMetricsF>
#include <QPainter>

#include "core/twips.h"

namespace zenbrio {

PageSurface::PageSurface(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageSurface::setSizeTwips(int width, int height) {
  width_ = width;
  height_ = height;
  resize(twipsToPixels(width), twipsToPixels(height));
  QImage resized(size(), QImage::Format_RGB32);
  resized.fill(palette().color(QPalette::Base));
  if (!buffer_.isNull()) QPainter(&resized).drawImage(0, 0, buffer_);
  buffer_ = resized;
  update();
}

void PageSurface::moveTwips(int left, int top) {
  left_ = left;
  top_ = top;
  move(twipsToPixels(left), twipsToPixels(top));
}

void PageSurface::clear() {
  buffer_.fill(palette().color(QPalette::Base));
  currentX_ = 0;
  currentY_ = 0;
  update();
}

void PageSurface::setFontName(const QString& family) {
  font_.setFamily(family);
  ascent_.reset();
}

void PageSurface::setFontSize(double points) {
  font_.setPointSizeF(points);
  ascent_.reset();
}

void PageSurface::drawText(const QString& text) {
  QPainter painter(&buffer_);
  painter.setFont(font_);
  painter.setPen(palette().color(QPalette::Text));
  if (!ascent_) ascent_ = QFontMetricsF(font_, &buffer_).ascent();
  painter.drawText(QPointF(currentX_ / TwipsPerPixel, currentY_ / TwipsPerPixel + *ascent_), text);
  update();
}

void PageSurface::paintEvent(QPaintEvent*) {
  QPainter(this).drawImage(0, 0, buffer_);
}

}  // namespace zenbrio
