/*
 * Keeps a page's drawing in an image, written by a painter that opens at the first text and stays
 * open for the next ones. Whatever reads, replaces or refills the image ends that painter first
 * through finishDrawing. A size must be set before the first text, because the image starts out
 * null and a painter cannot open on a null image.
 */
#include "ui/page_surface.h"

#include <QFontMetricsF>
#include <QPainter>

#include "core/twips.h"

namespace zenbrio {

PageSurface::PageSurface(QWidget* parent) : QWidget(parent) {
  // Qt then skips erasing the widget before a paint, which works because the buffer covers the
  // whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

PageSurface::~PageSurface() {
  finishDrawing();
}

QPainter& PageSurface::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&buffer_);
    painter_->setPen(palette().color(QPalette::Text));
    painter_->setFont(font_);
    update();  // every paint ends the painter first, so one update covers its whole drawing
  }
  return *painter_;
}

void PageSurface::finishDrawing() const {
  painter_.reset();
}

const QImage& PageSurface::drawing() const {
  finishDrawing();
  return buffer_;
}

void PageSurface::setSizeTwips(int width, int height) {
  finishDrawing();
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
  finishDrawing();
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
  QPainter& painter = this->painter();
  // An empty ascent also means that the font has changed, so a painter that is already open is
  // given the new font here.
  if (!ascent_) {
    ascent_ = QFontMetricsF(font_, &buffer_).ascent();
    painter.setFont(font_);
  }
  painter.drawText(QPointF(currentX_ / TwipsPerPixel, currentY_ / TwipsPerPixel + *ascent_), text);
}

void PageSurface::paintEvent(QPaintEvent*) {
  finishDrawing();
  QPainter(this).drawImage(0, 0, buffer_);
}

}  // namespace zenbrio
