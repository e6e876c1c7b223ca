/*
 * Keeps the last sheet handed over and paints it centred, at its own size or shrunk when the
 * widget is smaller.
 */
#include "ui/preview/live_page_view.h"

#include <QPainter>
#include <QResizeEvent>

#include "ui/widgets/twips_layout.h"

namespace zenbrio {

LivePageView::LivePageView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void LivePageView::showSheet(const QImage& sheet) {
  sheet_ = sheet;
  update();
}

void LivePageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The widget is marked as opaque, so Qt clears nothing beforehand and the whole area must be
  // filled, sheet or not.
  painter.fillRect(rect(), LightGreen);
  if (sheet_.isNull()) return;
  // A sheet made for a larger window is scaled down until the one for this size comes.
  const bool fits = sheet_.width() <= width() && sheet_.height() <= height();
  // An 800 by 600 sheet in a 400 by 400 widget shrinks to 400 by 300 and is drawn at (0, 50).
  const QSize shown = fits ? sheet_.size() : sheet_.size().scaled(size(), Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, sheet_);
}

void LivePageView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit resized(event->size());
}

}  // namespace zenbrio
