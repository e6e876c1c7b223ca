/*
 * Puts the real main window into its modes and checks what is enabled, visible and written in the
 * title bar. Most tests write WorkMode into the form's state and then call DispMode, which brings
 * the controls into line; expectMode compares the result with one table row. The later tests
 * trigger menu actions, walk the focus chain and request a close. Each test builds its own
 * FormMain and calls startUp before it looks up a control, so no state passes from one test to the
 * next.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "support/box_answerer.h"
#include "support/main_window.h"

namespace zenbrio {
namespace {

using test::control;

// What each mode shows: enabled menu items, check boxes and buttons; visible picture controls.
struct ModeRow {
  int mode;
  bool charMenus;   // MnCharReSetting, MnLoadPicture
  bool deleteMenu;  // MnDeletePicture
  bool charSet;     // CheckChar(0..6), CommandCharSet, CommandCheckDB
  bool picture;     // FrameImage, Image1, ShapeArea
  const char* caption;
};

// Uses EXPECT checks throughout, so one wrong control does not hide the others. The form must
// already be on screen, because Qt reports the children of a hidden window as not visible.
void expectMode(FormMain& form, const ModeRow& row) {
  // Adds the mode number to every failure below, since the calling loop gives no other hint of the
  // row.
  SCOPED_TRACE(row.mode);
  EXPECT_EQ(control<QAction>(form, "MnCharReSetting")->isEnabled(), row.charMenus);
  EXPECT_EQ(control<QAction>(form, "MnLoadPicture")->isEnabled(), row.charMenus);
  // A hidden action always reads as disabled; its own flag shows once it is made visible.
  auto* deletePicture = control<QAction>(form, "MnDeletePicture");
  EXPECT_FALSE(deletePicture->isVisible());
  deletePicture->setVisible(true);
  EXPECT_EQ(deletePicture->isEnabled(), row.deleteMenu);
  // Hidden again, or the visibility check above would fail on the next call for the same form.
  deletePicture->setVisible(false);
  // These four have no column in ModeRow because they stay enabled in each mode tested.
  EXPECT_TRUE(control<QAction>(form, "MnEnd")->isEnabled());
  EXPECT_TRUE(control<QAction>(form, "MnVersion")->isEnabled());
  EXPECT_TRUE(control<QAction>(form, "MnFitStandard")->isEnabled());
  EXPECT_TRUE(control<QAction>(form, "MnFitShape")->isEnabled());
  for (int k = 0; k < static_cast<int>(GroupCount); ++k)
    EXPECT_EQ(test::checkChar(form, k)->isEnabled(), row.charSet);
  EXPECT_EQ(control<QPushButton>(form, "CommandCharSet")->isEnabled(), row.charSet);
  EXPECT_EQ(control<QPushButton>(form, "CommandCheckDB")->isEnabled(), row.charSet);
  EXPECT_EQ(control<QGroupBox>(form, "FrameImage")->isVisible(), row.picture);
  EXPECT_EQ(control<QWidget>(form, "Image1")->isVisible(), row.picture);
  EXPECT_EQ(control<QWidget>(form, "ShapeArea")->isVisible(), row.picture);
  EXPECT_TRUE(control<QWidget>(form, "Shape1")->isVisible());
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8(row.caption));
}

TEST(DispMode, AppliesEveryRowOfEachMode) {
  FormMain form;
  test::startUp(form);
  // Set by hand, with no picture loaded. The name is present in modes 0 and 1 too, so those rows
  // also show that their captions ignore it.
  form.state().PictureName = "cat.jpg";
  // The rows run in order on one form, so each also tests a transition. The last goes from 7 back
  // to 0 and fails if anything mode 2 turned on stays on.
  const ModeRow rows[] = {
      {0, false, false, true, false, "<文字種類決定待ち> - KRB Zenbrio"},
      {1, true, false, false, false, "<画像データ読み込み待ち> - KRB Zenbrio"},
      {2, true, true, false, true, "cat.jpg - KRB Zenbrio"},
      {7, true, true, false, true, "cat.jpg - KRB Zenbrio"},  // any other mode shows as 2
      {0, false, false, true, false, "<文字種類決定待ち> - KRB Zenbrio"},
  };
  for (const ModeRow& row : rows) {
    form.state().WorkMode = static_cast<int16_t>(row.mode);
    form.DispMode();
    expectMode(form, row);
  }
}

TEST(DispMode, BrightnessReturnsToFiftyOnlyInModeTwoAndTheLabelFollowsTheChange) {
  FormMain form;
  test::startUp(form);
  auto* bright = control<QScrollBar>(form, "HScrollBright");
  auto* label = control<QLabel>(form, "LabelBright");
  EXPECT_EQ(label->text(), QStringLiteral("[**]"));
  form.state().WorkMode = 2;
  form.DispMode();
  EXPECT_EQ(label->text(), QStringLiteral("[**]"));  // already 50: no change, no new text

  // A scroll bar signals a value change when the value really differs; going from 50 to 7 does, so
  // the label gets its first number.
  bright->setValue(7);
  EXPECT_EQ(label->text(), QStringLiteral("[7]"));
  form.state().WorkMode = 1;
  form.DispMode();
  EXPECT_EQ(bright->value(), 7);
  form.state().WorkMode = 2;
  // This time the bar moves from 7 to 50, a real change, so the label is rewritten, unlike on the
  // first entry to mode 2.
  form.DispMode();
  EXPECT_EQ(bright->value(), 50);
  EXPECT_EQ(label->text(), QStringLiteral("[50]"));
}

TEST(MainMenu, ChoosingTheCharacterSetAgainKeepsTheTicks) {
  FormMain form;
  test::startUp(form);
  control<QCheckBox>(form, "CheckChar2")->setChecked(true);
  control<QCheckBox>(form, "CheckChar6")->setCheckState(Qt::PartiallyChecked);
  form.state().WorkMode = 2;
  // Mode 2 enables MnCharReSetting. Triggering an action that is disabled does nothing, so this
  // call has to come before the trigger.
  form.DispMode();

  control<QAction>(form, "MnCharReSetting")->trigger();
  EXPECT_EQ(form.state().WorkMode, 0);
  expectMode(form, {0, false, false, true, false, "<文字種類決定待ち> - KRB Zenbrio"});
  EXPECT_TRUE(control<QCheckBox>(form, "CheckChar2")->isChecked());
  // Compares the full state because isChecked() is also true for a partially checked box and would
  // miss a change to fully checked.
  EXPECT_EQ(control<QCheckBox>(form, "CheckChar6")->checkState(), Qt::PartiallyChecked);
  EXPECT_FALSE(control<QCheckBox>(form, "CheckChar0")->isChecked());
}

TEST(MainMenu, VersionBoxNamesTheVersionMakerAndContact) {
  FormMain form;
  test::startUp(form);
  // Has to exist before the trigger, so that the box opened by the command is recorded.
  test::BoxAnswerer answerer;
  control<QAction>(form, "MnVersion")->trigger();
  ASSERT_EQ(answerer.seen().size(), 1u);
  const test::SeenBox& box = answerer.seen()[0];
  EXPECT_EQ(box.title, QStringLiteral("バージョン情報"));
  EXPECT_EQ(box.text, QStringLiteral("KRB Zenbrio Version " ZENBRIO_TEST_VERSION
                                     "\nby Tavelin\ne-mail: zenbrio@example.org"));
  EXPECT_EQ(box.icon, QMessageBox::Information);
  EXPECT_EQ(box.standardButtons, std::vector{QMessageBox::Ok});
}

TEST(MainMenu, EndClosesTheMainWindowAndEveryOtherWindow) {
  FormMain form;
  test::startUp(form);
  // Has no parent, so it is a top-level window and cannot vanish merely because the form does.
  QWidget other;
  other.setWindowTitle(QStringLiteral("preview"));
  other.show();
  control<QAction>(form, "MnEnd")->trigger();
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(other.isVisible());
}

TEST(MainWindow, FocusStartsOnTheDecideButtonAndFollowsTheDesignedOrder) {
  FormMain form;
  test::startUp(form);
  // focusWidget() gives the child that holds the focus within this window, even when the window
  // itself is not the active one.
  EXPECT_EQ(form.focusWidget(), control<QWidget>(form, "CommandCharSet"));
  const char* order[] = {"CommandCharSet", "TextNumChar", "CommandConvert", "CommandCheckDB",
                         "CheckChar0",     "CheckChar1",  "CheckChar2",     "CheckChar3",
                         "CheckChar4",     "CheckChar5",  "CheckChar6",     "HScrollBright"};
  QStringList chain;
  QWidget* widget = control<QWidget>(form, "CommandCharSet");
  // The focus chain is a ring, so the walk ends when it returns to its start. The test comes after
  // the body because the first widget is also the stopping point.
  do {
    // Labels and frames without tab focus are skipped. Hidden and disabled widgets stay in the
    // chain, so the order can be checked in the starting mode.
    if (widget->focusPolicy() & Qt::TabFocus) chain << widget->objectName();
    widget = widget->nextInFocusChain();
  } while (widget != control<QWidget>(form, "CommandCharSet"));
  QStringList expected;
  for (const char* name : order) expected << QString::fromLatin1(name);
  EXPECT_EQ(chain, expected);
}

}  // namespace
}  // namespace zenbrio

namespace zenbrio {
namespace {

TEST(MainWindow, ACloseRequestIsRefusedWhileTheWindowIsHeldDisabled) {
  FormMain form;
  test::startUp(form);
  // A database build or a conversion holds the window disabled until it is done.
  form.setEnabled(false);
  // close() returns false when the close event is ignored, and the window then stays visible.
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  form.setEnabled(true);
  EXPECT_TRUE(form.close());
}

}  // namespace
}  // namespace zenbrio
