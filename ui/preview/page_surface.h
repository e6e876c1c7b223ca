#pragma once

#include <QImage>
#include <QWidget>

#include "core/grid/cell_grid.h"

namespace zenbrio {

// A page measured in twips that shows the converted text. It keeps its drawing in a buffer and
// repaints from it, so being covered or moved never needs a redraw. Its background is the
// palette's base colour and its text the palette's text colour, or, for text chosen for light
// ink, white on black.
class PageSurface : public QWidget {
  Q_OBJECT

 public:
  explicit PageSurface(QWidget* parent);

  // Size and place inside the parent, in twips. The size is also the drawable area. A new size
  // keeps the old drawing at the top-left corner until the next showPage.
  void setSizeTwips(int width, int height);
  void moveTwips(int left, int top);
  int widthTwips() const { return width_; }
  int heightTwips() const { return height_; }
  int leftTwips() const { return left_; }
  int topTwips() const { return top_; }

  // Clears the page and lays `text` out on it inside a margin of 1000 twips on every side.
  void showPage(const CellText& text, bool lightOnDark = false);

  const QImage& drawing() const { return buffer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int width_ = 0;
  int height_ = 0;
  int left_ = 0;
  int top_ = 0;
  QImage buffer_;
};

}  // namespace zenbrio
