#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

class QPainter;

namespace zenbrio {

// A page to draw text on, measured in twips. It keeps its drawing in a buffer and repaints from
// it, so being covered or moved never needs a redraw. Its background is the system's window
// background and its text the system's window text colour.
class PageSurface : public QWidget {
  Q_OBJECT

 public:
  explicit PageSurface(QWidget* parent);
  ~PageSurface() override;

  // Size and place inside the parent, in twips. The size is also the drawable area.
  void setSizeTwips(int width, int height);
  void moveTwips(int left, int top);
  int widthTwips() const { return width_; }
  int heightTwips() const { return height_; }
  int leftTwips() const { return left_; }
  int topTwips() const { return top_; }

  // Fills the page with its background and puts the drawing position back at the top-left.
  void clear();
  void setFontName(const QString& family);
  void setFontSize(double points);
  void setCurrentX(double twips) { currentX_ = twips; }
  void setCurrentY(double twips) { currentY_ = twips; }
  // Draws a text with its top-left corner at the drawing position, leaving the background
  // behind the glyphs as it is.
  void drawText(const QString& text);

  const QImage& drawing() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int width_ = 0;
  int height_ = 0;
  int left_ = 0;
  int top_ = 0;
  double currentX_ = 0;
  double currentY_ = 0;
  QFont font_;
  std::optional<double> ascent_;  // pixels from the top of a text to its baseline, in font_
  QImage buffer_;
  // One painter serves a whole run of drawText calls; it ends before the buffer is shown or read.
  mutable std::unique_ptr<QPainter> painter_;
  QPainter& painter();
  void finishDrawing() const;
};

}  // namespace zenbrio
