// The live preview through the real main window: its menu, the settings it follows (明暗を反転
// among them), the last
// page kept for a target that is not valid, no file written, and "変換実行" writing the same
// bytes with it as without it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "platform/files/whole_file.h"
#include "support/convert_process.h"
#include "support/fixtures.h"
#include "support/road_steps.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/preview/form_live_preview.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// Reads from "Results/" under the current folder. A failed read is recorded without ending the
// test, and the caller goes on with whatever was read.
std::string resultBytes(const char* name) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(std::string("Results/") + name, bytes));
  return bytes;
}

// Before the first page there is nothing to point into, so an empty text stands in and callers can
// compare without a null check.
CellText textOf(const FormLivePreview& live) {
  return live.page() ? live.page()->content->text : CellText();
}

// The sizes are compared first, so that the loops index both texts within their bounds.
bool sameText(const CellText& a, const CellText& b) {
  if (a.lines() != b.lines() || a.chars() != b.chars()) return false;
  for (int i = 0; i < a.lines(); ++i)
    for (int j = 0; j < a.chars(); ++j)
      if (a.value(i, j) != b.value(i, j)) return false;
  return true;
}

class LivePreviewRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    startUp(form);
    adoptDatabase(form, QStringLiteral("runs_of_31.dat"));
    loadPicture(form, QStringLiteral("cat.jpg"), QStringLiteral("30"));
  }

  // Returns a reference, so a missing window has to be an exception: the ASSERT macros can only
  // leave a function that returns void.
  FormLivePreview& openLive() {
    control<QAction>(form, "MnLivePreview")->trigger();
    auto* live = static_cast<FormLivePreview*>(visibleWindow("FormLivePreview"));
    if (!live) throw std::runtime_error("no live preview");
    settle(*live);
    return *live;
  }
  // Waits until the live window has a page and nothing more to make.
  void settle(const FormLivePreview& live) {
    // A timeout leaves only this helper, not the test that called it. Once a page exists the wait
    // hangs on working() alone, so a changed setting must have raised it before its signal
    // returns, or the old page would be read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return live.page() && !live.working(); }, 10000));
  }
  // The text "変換実行" gives now.
  CellText converted() {
    convert(form);
    return form.state().Text;
  }

  FormMain form;
};

// The preview is offered in mode 2 only: the item goes grey when the character setting is
// reopened, stays grey in mode 1, and works again by its shortcut once a picture is loaded.
TEST_F(LivePreviewRoad, ItsMenuStandsBeforeHelpAndServesModeTwo) {
  QStringList menus;
  for (QAction* menu : form.menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, (QStringList{QStringLiteral("ファイル"), QStringLiteral("変換方式"),
                                QStringLiteral("表示"), QStringLiteral("ヘルプ")}));
  auto* item = control<QAction>(form, "MnLivePreview");
  EXPECT_EQ(item->text(), QStringLiteral("ライブプレビュー"));
  EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), QStringLiteral("Ctrl+L"));
  EXPECT_TRUE(item->isEnabled());
  control<QAction>(form, "MnCharReSetting")->trigger();
  EXPECT_FALSE(item->isEnabled());
  BoxAnswerer answerer;
  control<QPushButton>(form, "CommandCharSet")->click();
  EXPECT_EQ(form.state().WorkMode, 1);
  EXPECT_FALSE(item->isEnabled());

  form.activateWindow();
  // Qt gives a window's shortcuts their turn only while that window is active, so the key press
  // has to wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  loadPicture(form, QStringLiteral("cat.jpg"), QStringLiteral("30"));
  QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(visibleWindow("FormLivePreview"));
}

TEST_F(LivePreviewRoad, ThePageIsWhatConvertingWouldGiveAndFollowsEverySetting) {
  FormLivePreview& live = openLive();
  const CharGrid grid = form.state().Grid;
  EXPECT_EQ(live.windowTitle(),
            QStringLiteral("ライブプレビュー - %1 × %2").arg(grid.NumChar).arg(grid.NumLine));
  EXPECT_TRUE(live.page()->landscape);
  // The preview's text is taken before the conversion runs, so the conversion cannot be what
  // produced it.
  const CellText first = textOf(live);
  EXPECT_TRUE(sameText(first, converted()));

  control<QLineEdit>(form, "TextNumChar")->setText(QStringLiteral("20"));
  settle(live);
  EXPECT_EQ(textOf(live).chars(), form.state().Grid.NumChar);
  EXPECT_EQ(live.windowTitle(), QStringLiteral("ライブプレビュー - %1 × %2")
                                    .arg(form.state().Grid.NumChar)
                                    .arg(form.state().Grid.NumLine));

  // Each step keeps the text from before it: a setting that did not reach the preview would leave
  // the two equal and fail the test.
  const CellText atTwenty = textOf(live);
  control<QScrollBar>(form, "HScrollBright")->setValue(80);
  settle(live);
  EXPECT_FALSE(sameText(textOf(live), atTwenty));

  control<QAction>(form, "MnFitShape")->trigger();
  settle(live);
  const CellText byShape = textOf(live);
  EXPECT_TRUE(sameText(byShape, converted()));

  control<QAction>(form, "MnInvert")->trigger();
  settle(live);
  EXPECT_TRUE(live.page()->content->lightOnDark);
  // Light ink, shown on a dark sheet.
  EXPECT_EQ(live.page()->sheet.pixelColor(0, 0), QColor(Qt::black));
  // The text itself has to change, not just the colours of the sheet: other cells need ink once
  // the ink is the light part.
  EXPECT_FALSE(sameText(textOf(live), byShape));
  EXPECT_TRUE(sameText(textOf(live), converted()));

  // At target 10 a picture 10 pixels wide has cells of 10 / 10 = 1 pixel, which gives 10
  // characters by 15 lines. It is taller than wide, so the page turns to portrait.
  loadPicture(form, QStringLiteral("two_tone_10x15.bmp"), QStringLiteral("10"));
  settle(live);
  EXPECT_EQ(live.windowTitle(), QStringLiteral("ライブプレビュー - 10 × 15"));
  EXPECT_FALSE(live.page()->landscape);
}

TEST_F(LivePreviewRoad, ATargetThatIsNotValidLeavesTheLastPage) {
  FormLivePreview& live = openLive();
  const CellText before = textOf(live);
  const QString title = live.windowTitle();
  // 9 and 121 lie just outside the targets 10 and 120 that other tests use. The box is not set
  // back in between, so one refused target follows another.
  for (const char* target : {"9", "121", "abc", ""}) {
    control<QLineEdit>(form, "TextNumChar")->setText(QString::fromLatin1(target));
    // There is no page to wait for here. The event loop gets 30 ms in which work started by
    // mistake would show.
    QTest::qWait(30);
    EXPECT_FALSE(live.working()) << target;
    EXPECT_TRUE(sameText(textOf(live), before)) << target;
    EXPECT_EQ(live.windowTitle(), title) << target;
  }
}

TEST_F(LivePreviewRoad, ItWritesNothingAndConvertingWritesTheSameBytesAsWithoutIt) {
  FormLivePreview& live = openLive();
  // The targets end at 30, the one the window without a preview uses below, so that both results
  // come from the same settings.
  for (const char* target : {"40", "25", "30"}) {
    control<QLineEdit>(form, "TextNumChar")->setText(QString::fromLatin1(target));
    settle(live);
  }
  // An absent folder lists as empty too, so this holds whether or not "Results" exists yet.
  EXPECT_TRUE(QDir(QStringLiteral("Results")).entryList(QDir::Files).isEmpty());
  // Two conversions here and two in the other window: the file compared has the same past on both
  // sides.
  convert(form);
  convert(form);
  // Kept in memory now, because the second window's result is read from the same path.
  const std::string withLive = resultBytes("cat.txt");

  FormMain alone;
  startUp(alone);
  adoptDatabase(alone, QStringLiteral("runs_of_31.dat"));
  loadPicture(alone, QStringLiteral("cat.jpg"), QStringLiteral("30"));
  convert(alone);
  convert(alone);
  EXPECT_EQ(resultBytes("cat.txt"), withLive);
}

// The cells of red_blue_40x20.bmp are red on the left and blue on the right: with "カラー" the
// sheet shows them so, the text stays the one "変換実行" gives, the web page is the command's
// page in two colours, and off again the sheet is the plain one to the byte.
TEST_F(LivePreviewRoad, ColourPaintsEachCellsPaperAndInkAndOffIsThePlainPageAgain) {
  // Takes the place of the fixture's cat.jpg. At target 10 the cells are 40 / 10 = 4 pixels, so
  // the grid is 10 characters by 5 lines and the colour border falls between two cells.
  loadPicture(form, QStringLiteral("red_blue_40x20.bmp"), QStringLiteral("10"));
  FormLivePreview& live = openLive();
  auto* colour = control<QCheckBox>(live, "LiveColour");
  EXPECT_EQ(colour->text(), QStringLiteral("カラー"));
  EXPECT_FALSE(colour->isChecked());
  const QImage plain = live.page()->sheet;
  // Counts clearly red and clearly blue pixels. White has both channels at 255 and black both at
  // 0, so neither is counted, nor is any grey: a sheet without colour gives 0 and 0.
  const auto redAndBlue = [](const QImage& sheet) {
    int red = 0;
    int blue = 0;
    for (int y = 0; y < sheet.height(); ++y)
      for (int x = 0; x < sheet.width(); ++x) {
        const QColor c = sheet.pixelColor(x, y);
        red += c.red() > 128 && c.blue() < 96;
        blue += c.blue() > 128 && c.red() < 96;
      }
    return std::pair(red, blue);
  };
  EXPECT_EQ(redAndBlue(plain), std::pair(0, 0));
  // settle() could return at once with the old page, so this waits for a page announced after the
  // switch. The connection is made first, to count even a page shown from within setChecked.
  const auto toggle = [&](bool on) {
    int shown = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&live, &FormLivePreview::pageShown, [&] { ++shown; });
    colour->setChecked(on);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown > 0 && !live.working(); }, 10000));
    // The counter is a local variable captured by reference, so the connection must end before the
    // function does.
    QObject::disconnect(counting);
  };

  toggle(true);
  const auto [red, blue] = redAndBlue(live.page()->sheet);
  EXPECT_GT(red, 100);
  EXPECT_GT(blue, 100);
  EXPECT_EQ(live.page()->sheet.size(), plain.size());
  EXPECT_TRUE(sameText(textOf(live), converted()));
  const QString path = QDir::current().absoluteFilePath(QStringLiteral("live.html"));
  // The name is handed over beforehand, so the save command takes it without a dialog to answer.
  FileDialog::instance().setNextFileName(path);
  control<QAction>(live, "MnSaveHtml")->trigger();
  // The options repeat the window's state: target 10, the same database and, as nothing was
  // inverted, a light background.
  const ConvertRun command = runConvert({"--format", "html", "--background=light", "--color", "-w",
                                         "10", "-d", fixturePath("runs_of_31.dat"),
                                         fixturePath(QStringLiteral("red_blue_40x20.bmp"))});
  ASSERT_EQ(command.exitCode, 0);
  std::string saved;
  ASSERT_TRUE(readWholeFile(path.toStdString(), saved));
  EXPECT_EQ(saved, command.out.toStdString());

  toggle(false);
  EXPECT_EQ(live.page()->sheet, plain);
}

// The target is changed and not waited for, so the window is closed with a page possibly still in
// the making. The pointer turns null by itself when the window is destroyed.
TEST_F(LivePreviewRoad, ClosingItStopsItAndTheMenuOpensAFreshOne) {
  QPointer<FormLivePreview> live = &openLive();
  control<QLineEdit>(form, "TextNumChar")->setText(QStringLiteral("120"));
  live->close();
  // Deferred deletions otherwise wait for the event loop, which does not run here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(live.isNull());
  // With the preview gone this edit must reach no destroyed window, and the next preview must
  // start from it.
  control<QLineEdit>(form, "TextNumChar")->setText(QStringLiteral("40"));
  FormLivePreview& again = openLive();
  EXPECT_EQ(textOf(again).chars(), form.state().Grid.NumChar);
}

}  // namespace
}  // namespace zenbrio

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// Stands outside the fixture, which would load cat.jpg first.
TEST(LivePreviewOfAnAnimation, ItPlaysTheFramesAndConvertingTakesTheFirstFrame) {
  FormMain form;
  startUp(form);
  adoptDatabase(form, QStringLiteral("runs_of_31.dat"));
  loadPicture(form, QStringLiteral("gif_halves.gif"), QStringLiteral("10"));
  control<QAction>(form, "MnLivePreview")->trigger();
  auto* live = static_cast<FormLivePreview*>(visibleWindow("FormLivePreview"));
  ASSERT_TRUE(live);
  // The frames are dark on the right and then on the left: the page changes as they play,
  // and comes round again.
  std::vector<CellText> seen;
  QObject::connect(live, &FormLivePreview::pageShown, [&] { seen.push_back(textOf(*live)); });
  // Two frames in turn give pages such as A, B, A: neighbours differ and the third equals the
  // first, whichever frame was seen first.
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 3; }, 10000));
  EXPECT_FALSE(sameText(seen[0], seen[1]));
  EXPECT_TRUE(sameText(seen[0], seen[2]));
  EXPECT_EQ(seen[0].chars(), 10);
  // Converts while the preview is still playing. The bytes must match those of a window that had
  // no preview, so the frame on show must not leak into the result.
  convert(form);
  const std::string withLive = resultBytes("gif_halves.txt");

  FormMain alone;
  startUp(alone);
  adoptDatabase(alone, QStringLiteral("runs_of_31.dat"));
  loadPicture(alone, QStringLiteral("gif_halves.gif"), QStringLiteral("10"));
  convert(alone);
  EXPECT_EQ(resultBytes("gif_halves.txt"), withLive);
}

}  // namespace
}  // namespace zenbrio
