/*
 * Picks a place for a second window flush against the main one, trying the right side, then the
 * space below, then the larger of the two after shrinking.
 */
#include "ui/main_window/beside_window.h"

#include <algorithm>

namespace zenbrio {

namespace {

// Smaller than this the page would be too small to follow.
constexpr int SmallestSide = 200;

QRect rightOf(const QRect& main, const QSize& frame, const QRect& room) {
  // Slides the frame up just enough to end inside the room: with rows 0 to 1079 and a height of
  // 700, the top is at most 380.
  const int top =
      std::clamp(main.top(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height()));
  return {QPoint(main.right() + 1, top), frame};
}

QRect below(const QRect& main, const QSize& frame, const QRect& room) {
  const int left =
      std::clamp(main.left(), room.left(), std::max(room.left(), room.right() + 1 - frame.width()));
  return {QPoint(left, main.bottom() + 1), frame};
}

}  // namespace

QRect besideWindow(const QRect& main, const QSize& frame, const QRect& room) {
  // QRect's right() is the last column inside, so the difference counts free columns: 1919 - 999
  // leaves 920, starting at 1000. It is negative when the main window reaches past the room.
  const QSize right(room.right() - main.right(), room.height());
  const QSize under(room.width(), room.bottom() - main.bottom());
  // Only the width decides here; a frame taller than the room is cut to its height.
  if (right.width() >= frame.width()) return rightOf(main, frame.boundedTo(right), room);
  if (under.height() >= frame.height()) return below(main, frame.boundedTo(under), room);
  const QSize rightFit = frame.boundedTo(right);
  const QSize underFit = frame.boundedTo(under);
  const auto usable = [](const QSize& size) {
    return size.width() >= SmallestSide && size.height() >= SmallestSide;
  };
  // A side too short either way counts as 0, so a long thin strip cannot win and two negative
  // sizes cannot multiply into a positive area.
  const auto area = [&](const QSize& size) {
    return usable(size) ? size.width() * size.height() : 0;
  };
  if (area(rightFit) == 0 && area(underFit) == 0)
    return {QPoint(main.right() + 1, main.top()), frame};
  if (area(rightFit) >= area(underFit)) return rightOf(main, rightFit, room);
  return below(main, underFit, room);
}

}  // namespace zenbrio
