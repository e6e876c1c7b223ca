#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QMainWindow;
class QWidget;

namespace zenbrio {

// The background colours of the windows.
inline const QColor LightYellow(255, 255, 192);  // the main window and its frames
inline const QColor LightGreen(192, 255, 192);   // the progress window and the previews

// Layouts are written in twips, the unit every place and size is measured in; these place
// them in pixels.
void placeTwips(QWidget* widget, int left, int top, int width, int height);
void setClientSize(QWidget* window, int width, int height);
// Sizes a window so that its client area, the central widget below the menu bar, has the
// given size in twips.
void setClientSizeBelowMenu(QMainWindow* window, int width, int height);

void setBackground(QWidget* widget, const QColor& colour);
void setTextColour(QWidget* widget, const QColor& colour);
// A regular font of the Japanese character set, by its Windows name and points.
QFont windowFont(const QString& family, int points);

// Labels size themselves to their text, keeping their top-left corner.
void setCaption(QLabel* label, const QString& text);

}  // namespace zenbrio
