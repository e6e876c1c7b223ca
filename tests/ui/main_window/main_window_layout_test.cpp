/*
 * Holds the main window to fixed numbers: the place, size and parent of its controls, their
 * stacking, fonts, starting texts and colours. Each test starts a window of its own and reads the
 * widgets by name, so none depends on another. The table gives twips, as the design does, while Qt
 * works in pixels; 15 twips make one pixel here, and the pixel positions in the colour test follow
 * from the same table.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "support/main_window.h"

namespace zenbrio {
namespace {

using test::control;

// Every control of the main window at its place and size in twips, relative to its container.
struct Designed {
  const char* name;
  const char* container;
  int left, top, width, height;
};

// Every number is a multiple of 15, so the division into pixels loses nothing. A place counts from
// the container's corner: "Label4" at 240, 360 is at pixel 16, 24 inside its frame, not in the
// window.
const Designed Layout[] = {
    {"FrameCharSetting", "FormMainClient", 120, 120, 3015, 3615},
    {"Label4", "FrameCharSetting", 240, 360, 1800, 240},
    {"CheckChar0", "FrameCharSetting", 480, 720, 1695, 240},
    {"CheckChar1", "FrameCharSetting", 480, 960, 1695, 240},
    {"CheckChar2", "FrameCharSetting", 480, 1200, 1935, 240},
    {"CheckChar3", "FrameCharSetting", 480, 1440, 1935, 240},
    {"CheckChar4", "FrameCharSetting", 480, 1680, 2055, 240},
    {"CheckChar5", "FrameCharSetting", 480, 1920, 1695, 240},
    {"CheckChar6", "FrameCharSetting", 480, 2160, 1935, 240},
    {"CommandCharSet", "FrameCharSetting", 240, 2520, 2535, 375},
    {"CommandCheckDB", "FrameCharSetting", 240, 3000, 2535, 375},
    {"FrameImage", "FormMainClient", 120, 3840, 3015, 4695},
    {"Frame1", "FrameImage", 120, 360, 2775, 975},
    {"LabelWidth", "Frame1", 240, 360, 2280, 240},
    {"LabelHeight", "Frame1", 240, 600, 2280, 240},
    {"Label2", "FrameImage", 240, 1560, 960, 240},
    {"TextNumChar", "FrameImage", 1200, 1560, 495, 360},
    {"Label5", "FrameImage", 1800, 1560, 960, 240},
    {"LabelNumChar", "FrameImage", 240, 2040, 1920, 240},
    {"LabelNumLine", "FrameImage", 240, 2280, 1920, 240},
    {"LabelUseWidth", "FrameImage", 240, 2640, 2280, 240},
    {"LabelUseHeight", "FrameImage", 240, 2880, 2280, 240},
    {"Label1", "FrameImage", 240, 3240, 720, 240},
    {"LabelBright", "FrameImage", 1200, 3240, 480, 240},
    {"Label6", "FrameImage", 120, 3600, 240, 240},
    {"HScrollBright", "FrameImage", 360, 3600, 2175, 255},
    {"Label3", "FrameImage", 2640, 3600, 240, 240},
    {"CommandConvert", "FrameImage", 360, 4080, 2175, 375},
    {"Shape1", "FormMainClient", 3240, 120, 8415, 8415},
    {"Image1", "FormMainClient", 3240, 120, 8415, 8415},
    {"ShapeArea", "FormMainClient", 3240, 120, 855, 1695},
};

TEST(MainWindowLayout, EveryControlSitsAtItsDesignedPlaceAndSize) {
  FormMain form;
  test::startUp(form);
  // The trace adds the control's name to a failure, which would otherwise show only the numbers.
  for (const Designed& d : Layout) {
    SCOPED_TRACE(d.name);
    QWidget* widget = control<QWidget>(form, d.name);
    // The parent is checked as well, because the same geometry under another container would put
    // the control somewhere else on the screen.
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(d.container));
    // For example, "FrameImage" at 120, 3840 with 3015 by 4695 becomes the rectangle at 8, 256
    // with 201 by 313 pixels.
    EXPECT_EQ(widget->geometry(), QRect(d.left / 15, d.top / 15, d.width / 15, d.height / 15));
  }
}

TEST(MainWindowLayout, ClientAreaIsDesignedSizeAtItsScreenPlaceBelowTheMenuBar) {
  FormMain form;
  test::startUp(form);
  QWidget* client = form.centralWidget();
  EXPECT_EQ(client->size(), QSize(786, 578));
  EXPECT_EQ(client->mapToGlobal(QPoint(0, 0)), QPoint(24, 62));
  // Both rectangles are in the main window's coordinates. QRect's bottom is the last row inside,
  // so the menu bar may end directly above the client area but may not cover it.
  EXPECT_LE(form.menuWidget()->geometry().bottom(), client->geometry().top());
}

TEST(MainWindowLayout, DrawingOrderPutsTheMarkedAreaOverTheThumbnailOverTheSquare) {
  FormMain form;
  test::startUp(form);
  // Among siblings Qt paints in the order of this list, so a later child covers an earlier one.
  // The three share the same top left corner, and a changed order of creation would hide the
  // marked area.
  const QObjectList& children = form.centralWidget()->children();
  const auto at = [&](const char* name) { return children.indexOf(control<QWidget>(form, name)); };
  EXPECT_LT(at("Shape1"), at("Image1"));
  EXPECT_LT(at("Image1"), at("ShapeArea"));
}

TEST(MainWindowLayout, FontsFollowTheSubstitutionsOfTheWindowsFonts) {
  FormMain form;
  test::startUp(form);
  // QFontInfo tells which font is really used, whereas the QFont alone would repeat the family
  // that was asked for. The test therefore needs the IPA fonts installed.
  EXPECT_EQ(QFontInfo(form.font()).family(), QStringLiteral("IPAPGothic"));
  EXPECT_EQ(form.font().pointSize(), 12);
  for (const char* name : {"Label4", "CheckChar0", "LabelWidth", "LabelBright", "Label3"}) {
    SCOPED_TRACE(name);
    const QFont font = control<QWidget>(form, name)->font();
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(font.pointSize(), 12);
  }
  // The input box uses the proportional font of the window, unlike the labels above, which have
  // the fixed-width one.
  EXPECT_EQ(QFontInfo(control<QWidget>(form, "TextNumChar")->font()).family(),
            QStringLiteral("IPAPGothic"));
}

TEST(MainWindowLayout, ControlsStartWithTheirDesignedTextsAndSettings) {
  FormMain form;
  test::startUp(form);
  auto* text = control<QLineEdit>(form, "TextNumChar");
  EXPECT_EQ(text->text(), QStringLiteral("10"));
  EXPECT_TRUE(text->alignment() & Qt::AlignRight);
  auto* bright = control<QScrollBar>(form, "HScrollBright");
  EXPECT_EQ(bright->minimum(), 0);
  EXPECT_EQ(bright->maximum(), 100);
  EXPECT_EQ(bright->value(), 50);
  EXPECT_EQ(bright->singleStep(), 1);
  EXPECT_EQ(bright->pageStep(), 1);
  // Without tracking, dragging the handle reports a new value only when it is let go, not at each
  // step on the way.
  EXPECT_FALSE(bright->hasTracking());
  // These are the texts from before any picture is loaded; the numbers in them are not worked out
  // from the target of 10.
  EXPECT_EQ(control<QLabel>(form, "LabelNumChar")->text(), QStringLiteral("文字数：　30　行"));
  EXPECT_EQ(control<QLabel>(form, "LabelNumLine")->text(), QStringLiteral("行　数：　30　行"));
  EXPECT_EQ(control<QLabel>(form, "LabelWidth")->text(), QStringLiteral("画像幅(pixel)：0000"));
}

TEST(MainWindowLayout, ColoursAreTheDesignedOnes) {
  FormMain form;
  test::startUp(form);
  // Sets the mode by hand and has the window apply it, so that the square and the marked area are
  // on view without a picture being loaded.
  form.state().WorkMode = 2;
  form.DispMode();
  const QImage shot = form.centralWidget()->grab().toImage();
  const QColor yellow(255, 255, 192);
  EXPECT_EQ(shot.pixelColor(3, 3), yellow);                // window background
  // The frame begins at pixel 8, 256 and is 313 pixels high, so row 305 within it is just above
  // its lower edge and below the button.
  EXPECT_EQ(shot.pixelColor(8 + 100, 256 + 305), yellow);  // inside the picture frame
  EXPECT_EQ(shot.pixelColor(216 + 300, 8 + 300), QColor(192, 255, 255));  // square fill
  // The marked area is 855 / 15 = 57 pixels wide, so its last column is 56. Column 54 lies inside
  // the outline and must show the square's fill behind it.
  EXPECT_EQ(shot.pixelColor(216 + 56, 8 + 50), QColor(255, 128, 128));  // marked area's right edge
  EXPECT_EQ(shot.pixelColor(216 + 54, 8 + 50), QColor(192, 255, 255));  // and no fill inside it
}

}  // namespace
}  // namespace zenbrio
