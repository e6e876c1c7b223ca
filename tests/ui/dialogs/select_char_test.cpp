// The stored-database dialog through the real windows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <string_view>

#include "core/database/database_file.h"
#include "platform/files/database_files.h"
#include "platform/files/whole_file.h"
#include "support/box_answerer.h"
#include "support/fixtures.h"
#include "support/main_window.h"
#include "ui/dialogs/form_select_char.h"
#include "ui/main_window/form_main.h"

namespace zenbrio {
namespace {

using test::checkChar;
using test::control;
using test::visibleWindow;

// The small fixture with its darkest character's ink, and so DotsMax, set to another value.
std::string smallDataBase(const char* dotsMaxLine) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(test::fixturePath("small_database.dat").toStdString(), bytes));
  const std::string line(dotsMaxLine);
  // The search goes on behind the inserted text. Without that, putting " 900 " in place of " 900 "
  // would find the same spot for ever.
  for (std::size_t at = bytes.find(" 900 "); at != std::string::npos;
       at = bytes.find(" 900 ", at + line.size()))
    bytes.replace(at, 5, line);
  return bytes;
}

// Blank lines after the database up to one byte over the size any database file may have.
std::string padded(std::string bytes) {
  // One byte over the limit is the smallest size that has to be refused; the line feeds add no
  // further data.
  bytes.resize(MaxDataBaseFileBytes + 1, '\n');
  return bytes;
}

// The relative path lands in the temporary folder of the test process. A failed write ends only
// this helper, and the calling test runs on.
void store(const QString& name, const std::string& bytes) {
  ASSERT_TRUE(writeWholeFile(("CharDataBase/" + name).toStdString(), bytes));
}

// Gives the boxes in index order, the same order as the marks in a database file's name.
std::vector<bool> ticks(FormMain& form) {
  std::vector<bool> ticked(GroupCount);
  for (std::size_t k = 0; k < GroupCount; ++k)
    ticked[k] = checkChar(form, static_cast<int>(k))->isChecked();
  return ticked;
}

// Texts come in row order, so comparing them checks the sorting as well.
QStringList items(QWidget* dialog) {
  QStringList texts;
  auto* list = control<QListWidget>(*dialog, "ListDB");
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// Drives the dialog from the main window's button. Each test gets a new form with nothing decided
// yet, stores files first and opens the dialog afterwards, because the list is filled on opening.
class SelectCharDataBase : public ::testing::Test {
 protected:
  void SetUp() override { test::startUp(form); }
  // Opens the dialog and returns it, still open.
  QWidget* open() {
    control<QPushButton>(form, "CommandCheckDB")->click();
    // Null when no dialog came up, as happens when there is no file to list.
    return visibleWindow("FormSelectChar");
  }
  void press(QWidget* dialog, const char* button) {
    QPointer<QWidget> watched(dialog);
    control<QPushButton>(*dialog, button)->click();
    // The dialog is deleted later, through a posted event, and no event loop runs between the
    // lines of a test. The deletion is therefore carried out here, and the caller's pointer must
    // not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
  }
  // What must hold after each way out that adopts nothing: no mode change, no characters, the
  // first title, and a main window that can be used again. Ticks are left to the caller, since
  // they differ between tests.
  void expectUntouched() {
    EXPECT_EQ(form.state().WorkMode, 0);
    EXPECT_EQ(form.state().DataBase.CharCount, 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("<文字種類決定待ち> - KRB Zenbrio"));
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(visibleWindow("FormSelectChar"), nullptr);
  }
  FormMain form;
};

// The contents are just "x", so listing goes by the names alone, and a name without marks reads as
// level-1 kanji. Names sort by character code: "readme" comes first, then 英 (U+82F1); ひ (U+3072)
// puts the third name before the one made only of ＊ (U+FF0A). The hidden file and the folder are
// left out.
TEST_F(SelectCharDataBase, ListsEveryVisibleFileByNameWithTheFirstSelected) {
  for (const char* name : {"＊＊＊＊＊＊＊.dat", "＊＊ひカ＊＊二.dat", "readme.txt",
                           "英数ひカギロ二.dat", ".hidden.dat"})
    store(QString::fromUtf8(name), "x");
  QDir().mkdir(QStringLiteral("CharDataBase/英＊＊＊＊＊＊.dat"));
  QWidget* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("文字種類データ検索"));
  EXPECT_EQ(items(dialog),
            QStringList({"第一水準漢字",  // readme.txt
                         "第一水準漢字＋第二水準漢字＋英字＋数字＋ひらがな＋カタカナ＋ギリシア"
                         "文字＋ロシア文字",
                         "第一水準漢字＋第二水準漢字＋ひらがな＋カタカナ", "第一水準漢字"}));
  auto* list = control<QListWidget>(*dialog, "ListDB");
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_TRUE(list->item(0)->isSelected());
  EXPECT_FALSE(form.isEnabled());
  EXPECT_EQ(control<QPushButton>(*dialog, "CommandDecide")->text(), QStringLiteral("決　　定"));
  press(dialog, "CommandCancel");
  expectUntouched();
}

// Both rows read the same, so only the row number can tell the files apart. ".bak" sorts before
// ".dat", which makes row 1 the file with 902.
TEST_F(SelectCharDataBase, AdoptsTheChosenOfTwoFilesWithTheSameMarks) {
  store(QStringLiteral("英＊ひ＊＊＊＊.bak"), smallDataBase(" 901 "));
  store(QStringLiteral("英＊ひ＊＊＊＊.dat"), smallDataBase(" 902 "));
  // Ticks that neither file has: adopting must clear them and set boxes 0 and 2 from the marks 英
  // and ひ.
  checkChar(form, 3)->setChecked(true);
  checkChar(form, 6)->setChecked(true);
  QWidget* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(items(dialog),
            QStringList({"第一水準漢字＋英字＋ひらがな", "第一水準漢字＋英字＋ひらがな"}));
  control<QListWidget>(*dialog, "ListDB")->setCurrentRow(1);
  press(dialog, "CommandDecide");
  EXPECT_EQ(form.state().DataBase.DotsMax, 902);
  EXPECT_EQ(form.state().DataBase.CharCount, 11);
  EXPECT_EQ(form.state().DataBase.CharList[10], "熙");
  EXPECT_EQ(ticks(form), std::vector<bool>({true, false, true, false, false, false, false}));
  EXPECT_EQ(form.state().WorkMode, 1);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("<画像データ読み込み待ち> - KRB Zenbrio"));
  EXPECT_TRUE(form.isEnabled());
  EXPECT_FALSE(checkChar(form, 0)->isEnabled());
}

// The names differ at the second mark, where 数 (U+6570) sorts before ＊ (U+FF0A). The file with 901
// is thus the first row, which is selected from the start.
TEST_F(SelectCharDataBase, EnterAdoptsTheSelectedFile) {
  store(QStringLiteral("＊数＊＊＊＊＊.dat"), smallDataBase(" 901 "));
  store(QStringLiteral("＊＊＊＊＊＊二.dat"), smallDataBase(" 902 "));
  QWidget* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // The key goes to the list and not to a button, as it would for a user who has just picked a
  // row.
  QTest::keyClick(control<QListWidget>(*dialog, "ListDB"), Qt::Key_Return);
  EXPECT_EQ(form.state().DataBase.DotsMax, 901);
  EXPECT_EQ(ticks(form), std::vector<bool>({false, true, false, false, false, false, false}));
  EXPECT_EQ(form.state().WorkMode, 1);
  EXPECT_EQ(visibleWindow("FormSelectChar"), nullptr);
}

TEST_F(SelectCharDataBase, EscapeChangesNothing) {
  store(QStringLiteral("英＊＊＊＊＊＊.dat"), smallDataBase(" 901 "));
  checkChar(form, 4)->setChecked(true);
  QWidget* dialog = open();
  ASSERT_NE(dialog, nullptr);
  QTest::keyClick(control<QListWidget>(*dialog, "ListDB"), Qt::Key_Escape);
  expectUntouched();
  EXPECT_EQ(ticks(form), std::vector<bool>({false, false, false, false, true, false, false}));
}

// The cases share one folder and build on each other: the empty folder has to come first, and the
// last case removes what the second put there.
TEST_F(SelectCharDataBase, AFolderWithoutFilesIsReportedAndTheWindowStaysUsable) {
  const struct {
    const char* what;
    void (*prepare)();
  } cases[] = {
      {"empty", [] {}},
      {"hidden files and folders only",
       [] {
         store(QStringLiteral(".＊＊＊＊＊＊＊.dat"), "x");
         QDir().mkdir(QStringLiteral("CharDataBase/sub"));
       }},
      {"missing", [] { QDir(QStringLiteral("CharDataBase")).removeRecursively(); }},
  };
  for (const auto& c : cases) {
    c.prepare();
    test::BoxAnswerer answerer;
    // The box is answered inside this call, and no dialog may follow it.
    EXPECT_EQ(open(), nullptr) << c.what;
    ASSERT_EQ(answerer.seen().size(), 1u) << c.what;
    EXPECT_EQ(answerer.seen()[0].text, QStringLiteral("文字種類データベースファイルがありません"));
    EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("文字種類データベースファイルなし"));
    EXPECT_EQ(answerer.seen()[0].icon, QMessageBox::NoIcon);
    expectUntouched();
  }
}

// The header's " 11 " and its line end take six bytes. Replacing four bytes at 0 therefore changes
// the count, and five bytes at 6 change the maximum, here from 900 to 50.
TEST_F(SelectCharDataBase, AChosenFileThatCannotBeLoadedLeavesTicksStateAndMode) {
  const struct {
    const char* what;
    std::string bytes;
    bool removeAfterListing;
  } cases[] = {
      {"not a database", "readme\r\n", false},
      {"above the capacity", smallDataBase(" 900 ").replace(0, 4, " 6700"), false},
      {"gone since it was listed", smallDataBase(" 900 "), true},
      {"a good database and then filler", padded(smallDataBase(" 900 ")), false},
      {"pairs after its count", smallDataBase(" 900 ") + "-30561 \r\n 123 \r\n", false},
      // Dark cells would get light characters.
      {"maximum below the minimum", smallDataBase(" 900 ").replace(6, 5, " 50 "), false},
  };
  for (const auto& c : cases) {
    store(QStringLiteral("英＊ひ＊＊＊＊.dat"), c.bytes);
    // The file is marked for boxes 0 and 2, so this tick on box 1 shows whether a refused file
    // touched the boxes.
    checkChar(form, 1)->setChecked(true);
    test::BoxAnswerer answerer;
    QWidget* dialog = open();
    ASSERT_NE(dialog, nullptr) << c.what;
    // Removed between listing and deciding, so the name is still in the list while the file is
    // gone.
    if (c.removeAfterListing) QFile::remove(QStringLiteral("CharDataBase/英＊ひ＊＊＊＊.dat"));
    press(dialog, "CommandDecide");
    ASSERT_EQ(answerer.seen().size(), 1u) << c.what;
    EXPECT_EQ(answerer.seen()[0].text,
              QStringLiteral("文字種類データベースファイルを読み込めません\n英＊ひ＊＊＊＊.dat"));
    EXPECT_EQ(answerer.seen()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(ticks(form), std::vector<bool>({false, true, false, false, false, false, false}));
    expectUntouched();
  }
}

// The dialog on its own: it tells the chosen name to whoever listens, with its owner enabled
// again by then, and tells nothing on cancel.
TEST(SelectCharDialog, TellsTheChosenNameOnlyOnDecide) {
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("db")));
  ASSERT_TRUE(writeWholeFile("db/英＊＊＊＊＊＊.dat", "x"));
  for (const char* button : {"CommandDecide", "CommandCancel"}) {
    QWidget owner;
    owner.show();
    FormSelectChar* dialog = FormSelectChar::Load(owner);
    QStringList told;
    bool ownerEnabledWhenTold = false;
    // The owner's state is noted inside the signal. After the click it is enabled either way,
    // which would not show the order.
    QObject::connect(dialog, &FormSelectChar::charFileChosen, [&](const QString& name) {
      told << name;
      ownerEnabledWhenTold = owner.isEnabled();
    });
    dialog->SelectCharDataBase(QStringLiteral("db"));
    EXPECT_FALSE(owner.isEnabled()) << button;
    control<QPushButton>(*dialog, button)->click();
    EXPECT_TRUE(owner.isEnabled()) << button;
    if (std::string_view(button) == "CommandDecide") {
      EXPECT_EQ(told, QStringList{QStringLiteral("英＊＊＊＊＊＊.dat")});
      EXPECT_TRUE(ownerEnabledWhenTold);
    } else {
      EXPECT_TRUE(told.isEmpty());
    }
    // The listener refers to locals of this round, so the dialog is deleted here, before they go
    // out of scope.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace zenbrio
