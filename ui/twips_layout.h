#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace zenbrio {

// Layouts are written in twips, as the windows were designed; these place them in pixels.
void placeTwips(QWidget* widget, int left, int top, int width, int height);
void setClientSize(QWidget* window, int width, int height);
void setBackground(QWidget* widget, const QColor& colour);
void setTextColour(QWidget* widget, const QColor& colour);
// A regular font of the Japanese character set, by its Windows name and points.
QFont windowFont(const QString& family, int points);

}  // namespace zenbrio

class QLabel;
class QMainWindow;

namespace zenbrio {

// Sizes a window so that its client area, the central widget below the menu bar, has the
// given size in twips.
void setClientSizeBelowMenu(QMainWindow* window, int width, int height);

// Labels size themselves to their text, keeping their top-left corner.
void setCaption(QLabel* label, const QString& text);

}  // namespace zenbrio
