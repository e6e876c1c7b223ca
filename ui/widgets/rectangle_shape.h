#pragma once

#include <QColor>
#include <QWidget>

namespace zenbrio {

// A rectangle of the picture area: filled or outline only, with a border of a given width.
// It takes no mouse input, so drops reach the window beneath it.
class RectangleShape : public QWidget {
  Q_OBJECT

 public:
  RectangleShape(QWidget* parent, const QColor& border, int borderWidth,
                 const QColor& fill = QColor());

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor border_;
  int borderWidth_;
  QColor fill_;
};

}  // namespace zenbrio
