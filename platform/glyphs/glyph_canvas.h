#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include "core/picture/pixel_view.h"

namespace zenbrio {

// The hidden canvas on which each character is drawn alone to measure its ink: 55 x 55
// pixels, white, black text. It keeps its drawing, so its pixels can be read back.
class GlyphCanvas {
 public:
  GlyphCanvas();

  // Text is drawn without smoothing: every covered pixel is then pure black, so the ink of a
  // character is its true coverage and the same on every run.
  void setFont(const QString& family, int points);
  const QFont& font() const { return font_; }

  // Clears the canvas and draws one line of text with the top-left corner of its text cell
  // at (0, 0).
  void draw(const QString& text);

  PixelView pixels() const;

 private:
  QImage image_;
  QFont font_;
  int ascent_ = 0;  // from the top of the text cell to the baseline
};

}  // namespace zenbrio
