#pragma once

#include <QImage>
#include <QRect>

namespace zenbrio::test {

// Where a page picture holds pixels darker than grey level `below` (0 black, 255 white).
inline QRect darkBounds(const QImage& page, int below) {
  QRect bounds;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < below) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

}  // namespace zenbrio::test
