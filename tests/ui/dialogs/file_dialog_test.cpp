/*
 * Checks the words a user sees in the open-file dialog. The call that opens it blocks in an event
 * loop of its own, so a helper starts a timer beforehand; the timer reads the dialog from inside
 * that loop and cancels it, and the tests compare what was read.
 */
#include "ui/dialogs/file_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "ui/zenbrio_app.h"

namespace zenbrio {
namespace {

struct SeenDialog {
  QStringList labels;
  QStringList buttons;
};

// Opens the program's file dialog, reads its labels and buttons, and cancels it.
SeenDialog cancelFileDialog() {
  SeenDialog seen;
  QTimer timer;
  timer.callOnTimeout([&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // The timer fires every 10 ms and may come before the dialog is up; it then simply waits for
    // its next turn.
    if (!dialog) return;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) seen.labels << label->text();
    for (const QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
      seen.buttons << button->text();
    dialog->reject();
  });
  timer.start(10);
  EXPECT_TRUE(FileDialog::instance()
                  .getOpenFileName(nullptr, QStringLiteral("BMP(*.bmp)|*.bmp|"))
                  .isEmpty());
  return seen;
}

// The test main installs the program's look, as the program does at start-up.
TEST(FileDialog, QtsOwnDialogSpeaksJapanese) {
  const SeenDialog seen = cancelFileDialog();
  EXPECT_TRUE(seen.labels.contains(QStringLiteral("ファイル名(&N):")))
      << seen.labels.join(' ').toStdString();
  EXPECT_TRUE(seen.labels.contains(QStringLiteral("ファイルの種類:")));
  EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("開く(&O)"), QStringLiteral("キャンセル")}));
}

// An empty folder holds no translation to install. Afterwards only the presence of buttons is
// checked, not their language.
TEST(FileDialog, AMissingTranslationLeavesTheProgramRunning) {
  QTemporaryDir empty;
  EXPECT_FALSE(installQtJapanese(empty.path()));
  EXPECT_FALSE(cancelFileDialog().buttons.isEmpty());
}

}  // namespace
}  // namespace zenbrio
