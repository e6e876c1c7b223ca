// The keys of the real windows: the shortcuts beside the menu texts, the brightness bar's
// arrows; and the program's icon on every window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "support/fixtures.h"
#include "support/road_steps.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/preview/print_dialog.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// Shortcuts work only in the active window, and activation comes some time after the request,
// hence the wait before any key is sent.
void activate(QWidget& window) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

QString shortcutOf(const QObject& window, const char* item) {
  // The portable form reads "Ctrl+O" in every language, while the native form may be translated.
  return control<QAction>(window, item)->shortcut().toString(QKeySequence::PortableText);
}

// Each test starts with a database adopted, so a picture can be loaded straight away.
class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    startUp(form);
    adoptDatabase(form, QStringLiteral("runs_of_31.dat"));
  }
  FormMain form;
};

TEST_F(Keyboard, TheMainWindowsShortcutsRunTheirItemsWithTheirTextsUnchanged) {
  EXPECT_EQ(shortcutOf(form, "MnLoadPicture"), QStringLiteral("Ctrl+O"));
  EXPECT_EQ(shortcutOf(form, "MnEnd"), QStringLiteral("Ctrl+Q"));
  EXPECT_EQ(control<QAction>(form, "MnLoadPicture")->text(), QStringLiteral("画像データ読み込み"));
  EXPECT_EQ(control<QAction>(form, "MnEnd")->text(), QStringLiteral("プログラム終了"));
  for (const char* item : {"MnCharReSetting", "MnVersion"})
    EXPECT_TRUE(control<QAction>(form, item)->shortcut().isEmpty()) << item;

  activate(form);
  // The file name is handed over before the key is pressed, so the shortcut finds its answer ready
  // and no dialog waits for a user.
  FileDialog::instance().setNextFileName(fixturePath(QStringLiteral("picture.bmp")));
  QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(form.state().WorkMode, 2);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("picture.bmp - KRB Zenbrio"));

  convert(form);
  QWidget* preview = visibleWindow("FormPreView");
  ASSERT_NE(preview, nullptr);
  // The preview has opened in the meantime, so the main window is made active again to receive
  // Ctrl+Q.
  activate(form);
  // Ends the program as its close would: the preview goes with the window.
  QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(visibleWindow("FormPreView"));
}

TEST_F(Keyboard, ThePreviewsShortcutsSaveThePdfPrintAndCopy) {
  loadPicture(form, QStringLiteral("picture.bmp"), QStringLiteral("10"));
  convert(form);
  PreviewWindow* preview = openPreview("FormPreView");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(shortcutOf(*preview, "MnSavePdf"), QStringLiteral("Ctrl+S"));
  EXPECT_EQ(shortcutOf(*preview, "MnPrint"), QStringLiteral("Ctrl+P"));
  EXPECT_EQ(shortcutOf(*preview, "MnCopyText"), QStringLiteral("Ctrl+C"));
  EXPECT_TRUE(control<QAction>(*preview, "MnSavePng")->shortcut().isEmpty());
  EXPECT_EQ(control<QAction>(*preview, "MnSavePdf")->text(),
            QStringLiteral("PDFファイルに保存..."));

  activate(*preview);
  const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("page.pdf"));
  FileDialog::instance().setNextFileName(pdf);
  QTest::keyClick(preview, Qt::Key_S, Qt::ControlModifier);
  const QString printed = QDir::current().absoluteFilePath(QStringLiteral("printed.pdf"));
  // As with the file dialog, the answer has to be in place before the key is sent.
  PrintDialog::instance().setNextOutputFile(printed);
  QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
  // Emptied first, so that any text found later can only come from Ctrl+C.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(preview, Qt::Key_C, Qt::ControlModifier);

  for (const QString& path : {pdf, printed}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // A PDF file begins with these five characters; a file that is merely present would not be
    // enough.
    EXPECT_TRUE(file.read(5) == "%PDF-") << path.toStdString();
  }
  const QString copied = QGuiApplication::clipboard()->text();
  // Splitting counts one part more than there are line feeds. The sizes agree only if the last
  // line has no line feed after it: "a\nb" gives 2 parts, "a\nb\n" gives 3.
  EXPECT_EQ(copied.split(QLatin1Char('\n')).size(), form.state().Grid.NumLine);
}

// The bar runs from "暗" on the left to "明" on the right.
TEST_F(Keyboard, TheBrightnessArrowsFollowTheBarsDirection) {
  loadPicture(form, QStringLiteral("picture.bmp"), QStringLiteral("10"));
  auto* bar = control<QScrollBar>(form, "HScrollBright");
  auto* label = control<QLabel>(form, "LabelBright");
  activate(form);
  bar->setFocus();
  // Each press starts from the value the one before it left, and the first from 50. Left at 0 and
  // Right at 100 must change nothing, so the order of the rows matters.
  const struct {
    Qt::Key key;
    int value;
  } presses[] = {{Qt::Key_Right, 51}, {Qt::Key_Right, 52}, {Qt::Key_Left, 51},
                 {Qt::Key_Left, 50},  {Qt::Key_Left, 49},  {Qt::Key_Home, 0},
                 {Qt::Key_Left, 0},   {Qt::Key_End, 100},  {Qt::Key_Right, 100}};
  for (const auto& press : presses) {
    QTest::keyClick(bar, press.key);
    EXPECT_EQ(bar->value(), press.value) << press.key;
    EXPECT_EQ(label->text(), QStringLiteral("[%1]").arg(press.value));
  }
  // The thumb stands nearer the right end at a higher value.
  const int atEnd = bar->sliderPosition();
  QTest::keyClick(bar, Qt::Key_Left);
  EXPECT_LT(bar->sliderPosition(), atEnd);
}

TEST_F(Keyboard, EveryWindowCarriesTheProgramsIcon) {
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  // An icon can be non-null although its image cannot be loaded, so a picture is really drawn from
  // it.
  EXPECT_FALSE(icon.pixmap(48).isNull());
  loadPicture(form, QStringLiteral("two_tone_10x15.bmp"), QStringLiteral("10"));
  convert(form);
  // A two-tone picture opens FormPreView2, where the other picture of these tests opens
  // FormPreView.
  ASSERT_TRUE(visibleWindow("FormPreView2"));
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    // Copies of one icon share its cache key, so equal keys mean the program's own icon and not
    // just a similar one.
    EXPECT_EQ(window->windowIcon().cacheKey(), icon.cacheKey())
        << window->objectName().toStdString();
  }
}

}  // namespace
}  // namespace zenbrio
