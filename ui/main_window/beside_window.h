#pragma once

#include <QRect>

namespace zenbrio {

// Where a window's frame of the size `frame` opens beside the main window's frame `main` on a
// screen whose free area is `room`: to its right when the screen has room for it there, else
// below it, else on the larger of the two sides, made smaller to fit. On a screen with no
// usable room beside it the window opens at its size to the right, off the screen's edge if
// need be, never over the main window.
QRect besideWindow(const QRect& main, const QSize& frame, const QRect& room);

}  // namespace zenbrio
