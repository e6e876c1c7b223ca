/*
 * Draws one text at a time on a fixed square image whose pixels can then be read.
 */
#include "platform/glyphs/glyph_canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include "core/database/database_builder.h"
#include "platform/glyphs/font_substitution.h"
#include "platform/picture/picture_decoder.h"

namespace zenbrio {

GlyphCanvas::GlyphCanvas() : image_(GlyphSide, GlyphSide, QImage::Format_RGB32) {
  image_.fill(Qt::white);
  setFont(MsPGothic, 9);
}

void GlyphCanvas::setFont(const QString& family, int points) {
  font_ = QFont(family, points, QFont::Normal);
  font_.setStyleHint(QFont::SansSerif);
  font_.setStyleStrategy(QFont::NoAntialias);
  // Measured against the image, whose resolution turns points into pixels; draw relies on it
  // matching font_.
  ascent_ = QFontMetrics(font_, &image_).ascent();
}

void GlyphCanvas::draw(const QString& text) {
  // Without this the ink of the previous text would be counted with the new one's.
  image_.fill(Qt::white);
  QPainter painter(&image_);
  painter.setFont(font_);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(0, ascent_), text);
}

PixelView GlyphCanvas::pixels() const {
  return pixelViewOf(image_);
}

}  // namespace zenbrio
