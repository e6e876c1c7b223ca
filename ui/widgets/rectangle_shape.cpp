#include "ui/widgets/rectangle_shape.h"

#include <QPainter>

namespace zenbrio {

RectangleShape::RectangleShape(QWidget* parent, const QColor& border, int borderWidth,
                               const QColor& fill)
    : QWidget(parent), border_(border), borderWidth_(borderWidth), fill_(fill) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void RectangleShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (fill_.isValid()) painter.fillRect(rect(), fill_);
  // The border lies inside the rectangle, as wide as it is given.
  for (int i = 0; i < borderWidth_; ++i) {
    painter.setPen(border_);
    painter.drawRect(rect().adjusted(i, i, -1 - i, -1 - i));
  }
}

}  // namespace zenbrio
