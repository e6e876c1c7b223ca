/*
 * Compares the loaded but never shown selection dialog with a table of its design. The table is in
 * twips and the widgets are in pixels, at 15 twips to the pixel, so each figure is divided by 15
 * before it is compared. A second test covers fonts, captions and the default button.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPushButton>

#include "support/main_window.h"
#include "ui/dialogs/form_select_char.h"

namespace zenbrio {
namespace {

using test::control;

// Every control of the selection dialog at its place and size in twips inside the dialog.
const struct {
  // ListDB, for example, comes to x 16, y 32, width 625 and height 124 in pixels.
  const char* name;
  int left, top, width, height;
} Layout[] = {
    {"ListDB", 240, 480, 9375, 1860},
    {"CommandDecide", 6840, 2520, 1335, 495},
    {"CommandCancel", 8280, 2520, 1335, 495},
};

TEST(SelectCharLayout, EveryControlSitsAtItsDesignedPlaceAndSize) {
  QWidget owner;
  FormSelectChar* dialog = FormSelectChar::Load(owner);
  EXPECT_EQ(dialog->size(), QSize(9885 / 15, 3150 / 15));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("文字種類データ検索"));
  for (const auto& d : Layout) {
    SCOPED_TRACE(d.name);
    QWidget* widget = control<QWidget>(*dialog, d.name);
    // Geometry is relative to the parent, so the places mean something only if the dialog itself
    // is the parent.
    EXPECT_EQ(widget->parentWidget(), dialog);
    EXPECT_EQ(widget->geometry(), QRect(d.left / 15, d.top / 15, d.width / 15, d.height / 15));
  }
}

TEST(SelectCharLayout, FontsCaptionsAndTheDefaultButton) {
  QWidget owner;
  FormSelectChar* dialog = FormSelectChar::Load(owner);
  // QFontInfo tells the font really in use, so a machine without the requested font fails here.
  EXPECT_EQ(QFontInfo(dialog->font()).family(), QStringLiteral("IPAPGothic"));
  const QFont list = control<QWidget>(*dialog, "ListDB")->font();
  EXPECT_EQ(QFontInfo(list).family(), QStringLiteral("IPAGothic"));
  EXPECT_EQ(list.pointSize(), 9);
  auto* decide = control<QPushButton>(*dialog, "CommandDecide");
  EXPECT_EQ(decide->text(), QStringLiteral("決　　定"));
  EXPECT_TRUE(decide->isDefault());
  EXPECT_EQ(control<QPushButton>(*dialog, "CommandCancel")->text(), QStringLiteral("キャンセル"));
}

}  // namespace
}  // namespace zenbrio
