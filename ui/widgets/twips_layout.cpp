/*
 * Places, sizes and colours widgets for layouts given in twips, each measure rounded to whole
 * pixels on its own by twipsToPixels.
 */
#include "ui/widgets/twips_layout.h"

#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QWidget>

#include "ui/widgets/twips.h"

namespace zenbrio {

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                      twipsToPixels(height));
}

void setClientSize(QWidget* window, int width, int height) {
  window->resize(twipsToPixels(width), twipsToPixels(height));
}

void setBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  // Without this a child widget would let its parent's background show instead.
  widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  // Entry fields draw with Text, labels with WindowText, so both are set.
  palette.setColor(QPalette::Text, colour);
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

QFont windowFont(const QString& family, int points) {
  QFont font(family, points, QFont::Normal);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

void setCaption(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

void setClientSizeBelowMenu(QMainWindow* window, int width, int height) {
  // The menu bar's height is known once the window's layout has placed it.
  window->resize(twipsToPixels(width),
                 twipsToPixels(height) + window->menuBar()->sizeHint().height());
  // Lays the window out at once rather than at a later event, so that the central widget's y below
  // is current.
  window->layout()->activate();
  // With a height of 6000 twips and the central widget at y 22, the window becomes 400 + 22 = 422
  // pixels high.
  window->resize(twipsToPixels(width), twipsToPixels(height) + window->centralWidget()->y());
}

}  // namespace zenbrio
