// The whole road in a fresh folder: a character database, a picture, the conversion, its result
// file and its preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "platform/files/whole_file.h"
#include "platform/iconv_code_page_932.h"
#include "support/box_answerer.h"
#include "support/failing_writes.h"
#include "support/road_steps.h"
#include "ui/main_window/form_main.h"
#include "ui/preview/form_preview.h"
#include "ui/preview/page_surface.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value; after a
// failed read the caller still goes on with whatever bytes holds.
std::string resultFile(const char* name) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile("Results/" + std::string(name), bytes)) << name;
  return bytes;
}

// The last line gets its line end too, as in the result file. The encoded value is dereferenced
// unchecked, so pass only characters that code page 932 holds.
std::string codePage932Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += *codePage932().encode(line) + "\r\n";
  return bytes;
}

// The progress window counts lines from 1, so 15 lines give the numbers 1 to 15.
QStringList lineTexts(int lines) {
  QStringList texts;
  for (int i = 1; i <= lines; ++i)
    texts << QStringLiteral(" %1行目のデータを作成しています").arg(i);
  return texts;
}

// Both bars must agree, and both must stand at 0 whether enabled or not.
void expectBars(PreviewWindow& window, bool enabled) {
  for (const char* name : {"HScroll1", "VScroll1"}) {
    auto* bar = control<QScrollBar>(window, name);
    EXPECT_EQ(bar->isEnabled(), enabled) << name;
    EXPECT_EQ(bar->value(), 0) << name;
  }
}

// The main window started in a fresh folder, with the database of 31 characters in runs adopted.
class ConvertRoad : public ::testing::Test {
 protected:
  // The window must be started before the database can be adopted through its controls. Each test
  // gets a new form, but the current folder belongs to the whole process, so files written by one
  // test remain for the next one run in it.
  void SetUp() override {
    startUp(form);
    adoptDatabase(form, QStringLiteral("runs_of_31.dat"));
  }
  FormMain form;
};

// White cells get the run "一" past the lightest "亜", black cells the run "鬱" that ends one
// short of the darkest "黒"; the random pick within a run cannot change the text.
TEST_F(ConvertRoad, TwoTonePictureGivesTheTextWorkedOutByHand) {
  // Ten characters across ten pixels make cells of one pixel, so the text mirrors the picture: one
  // character for each pixel, fifteen lines for its fifteen rows.
  loadPicture(form, QStringLiteral("two_tone_10x15.bmp"), QStringLiteral("10"));
  const test::Conversion seen = convert(form);

  EXPECT_EQ(
      resultFile("two_tone_10x15.txt"),
      codePage932Lines({"鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱", "鬱一一一一一一一一鬱", "鬱一鬱鬱鬱鬱鬱鬱一鬱",
                        "鬱一鬱一一一一鬱一鬱", "鬱一鬱一鬱鬱一鬱一鬱", "鬱一鬱一鬱鬱一鬱一鬱",
                        "鬱一鬱一一一一鬱一鬱", "鬱一鬱鬱鬱鬱鬱鬱一鬱", "鬱一一一一一一一一鬱",
                        "鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱", "一一一一一一一一一一", "鬱一鬱一鬱一鬱一鬱一",
                        "一鬱一鬱一鬱一鬱一鬱", "一一一一一一一一一一", "鬱鬱鬱鬱鬱一一一一一"}));
  ASSERT_EQ(seen.boxes.size(), 1u);
  EXPECT_EQ(seen.boxes[0].text, QStringLiteral("two_tone_10x15.txtの作成が完了しました"));
  EXPECT_EQ(seen.boxes[0].title, QStringLiteral("作成完了"));
  EXPECT_EQ(seen.boxes[0].icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.boxes[0].buttons, QStringList{QStringLiteral("OK")});
  // The main window stays disabled through the progress and the closing box, the progress window
  // is gone before the box opens, and the main window is enabled again once the box is answered.
  EXPECT_FALSE(seen.mainEnabledWithProgress);
  EXPECT_FALSE(seen.mainEnabledAtBox);
  EXPECT_FALSE(seen.progressOpenAtBox);
  EXPECT_TRUE(form.isEnabled());
  EXPECT_EQ(seen.progressCaptions, QStringList{QStringLiteral("文字データ作成中 - KRB Zenbrio")});
  // The progress window first shows an empty text, then one text for each of the fifteen lines,
  // then the one for saving.
  EXPECT_EQ(seen.progressTexts, QStringList{QString()} + lineTexts(15) +
                                    QStringList{QStringLiteral("データを保存しています")});

  // Ten characters by fifteen lines: the portrait page, at 50% first.
  EXPECT_EQ(openPreview("FormPreView"), nullptr);
  PreviewWindow* preview = openPreview("FormPreView2");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("イメージ(A4-50%)"));
  auto* page = control<PageSurface>(*preview, "PicturePreview");
  // A4 is 11906 x 16838 twips, at 1440 to the inch; the 50% view halves both sides to 5953 x 8419.
  EXPECT_EQ(QSize(page->widthTwips(), page->heightTwips()), QSize(5953, 8419));
  expectBars(*preview, false);
  control<QAction>(*preview, "Mn100")->trigger();
  EXPECT_EQ(QSize(page->widthTwips(), page->heightTwips()), QSize(11906, 16838));
  expectBars(*preview, true);
  // The bar counts in twips: a value of 8419, half the page's height, moves the page up by exactly
  // that much and leaves its left edge alone.
  control<QScrollBar>(*preview, "VScroll1")->setValue(8419);
  EXPECT_EQ(page->topTwips(), -8419);
  EXPECT_EQ(page->leftTwips(), 0);
}

// Searches only the first CharCount entries, the part of the list in use. A character that is not
// among them gives -1 instead of an ink count, so callers can tell it from a real one.
int inkOf(const WorkingState& state, const std::string& character) {
  const auto end = state.DataBase.CharList.begin() + state.DataBase.CharCount;
  const auto at = std::find(state.DataBase.CharList.begin(), end, character);
  return at == end ? -1
                   : state.DataBase
                         .CharDots[static_cast<std::size_t>(at - state.DataBase.CharList.begin())];
}

// The photograph's cells from the lightest to the darkest: the darkest quarter's characters
// carry more ink on average than the lightest quarter's.
void expectDarkerCellsGetMoreInk(const WorkingState& state) {
  std::vector<std::pair<double, int>> cells;
  for (int i = 0; i < state.Grid.NumLine; ++i)
    for (int j = 0; j < state.Grid.NumChar; ++j)
      cells.emplace_back(state.Darkness.CellDark.value(i, j), inkOf(state, state.Text.value(i, j)));
  // Pairs sort by darkness first and by ink only between cells of equal darkness.
  std::sort(cells.begin(), cells.end());
  // The photograph's 41 x 27 = 1107 cells give quarters of 276. Fewer than four cells would give a
  // quarter of 0, and the averages below would then divide by zero.
  const std::size_t quarter = cells.size() / 4;
  double light = 0;
  double dark = 0;
  for (std::size_t k = 0; k < quarter; ++k) {
    light += cells[k].second;
    // Walks back from the darkest cell, index 1106 for k = 0, while the line above walks forward
    // from the lightest.
    dark += cells[cells.size() - 1 - k].second;
  }
  // The averages must lie more than 100 dots apart, so a slight difference is not enough to pass.
  // The sums are doubles, which keeps the division from dropping fractions.
  EXPECT_GT(dark / quarter, light / quarter + 100);
}

// Makes its own window and destroys it on return, so every call is a new start of the program in
// the same folder. The caller gets the bytes of the result file to compare between runs.
std::string convertPhotograph(bool checkPreview) {
  FormMain form;
  startUp(form);
  decideKanjiDatabase(form);
  // 40 is a target, not the exact count: 451 pixels over 40 characters give whole cells of 11
  // pixels, and 451 / 11 makes 41 characters. In height, 300 / 11 leaves 27 whole lines.
  loadPicture(form, QStringLiteral("cat.jpg"), QStringLiteral("40"));
  const WorkingState& state = form.state();
  // 451 x 300 pixels in cells of 11.
  EXPECT_EQ(state.Grid.NumChar, 41);
  EXPECT_EQ(state.Grid.NumLine, 27);
  const test::Conversion seen = convert(form);
  EXPECT_EQ(seen.boxes.size(), 1u);
  std::string bytes = resultFile("cat.txt");
  // Each kanji takes two bytes in code page 932, so a line is 2 * 41 + 2 = 84 bytes and the file
  // 27 * 84 = 2268.
  EXPECT_EQ(bytes.size(), 27u * (2 * 41 + 2));
  // The last character in use closes the list; like "K" in a database of eleven, it is never
  // chosen.
  const std::string last =
      state.DataBase.CharList[static_cast<std::size_t>(state.DataBase.CharCount - 1)];
  for (int i = 0; i < state.Grid.NumLine; ++i)
    for (int j = 0; j < state.Grid.NumChar; ++j) {
      const std::string character = state.Text.value(i, j);
      const int ink = inkOf(state, character);
      // The comparison is strict, so a character with the least ink in the database fails here
      // too.
      EXPECT_GT(ink, state.DataBase.DotsMin) << character;
      EXPECT_NE(character, last);
    }
  expectDarkerCellsGetMoreInk(state);
  if (checkPreview) {
    EXPECT_EQ(openPreview("FormPreView2"), nullptr);
    PreviewWindow* preview = openPreview("FormPreView");
    // The pointer is tested first in the same expression, so a missing preview fails the check
    // instead of crashing it.
    EXPECT_TRUE(preview && preview->windowTitle() == QStringLiteral("イメージ(A4-50%)"));
  }
  return bytes;
}

// The first call can build the database and the second loads what is then in the folder. Equal
// bytes need the database to come back the same and the random draws to start over with each new
// window.
TEST(ConvertRoadKanji, PhotographWithABuiltDatabaseRepeatsInTheNextRun) {
  const std::string first = convertPhotograph(true);
  const std::string second = convertPhotograph(false);
  EXPECT_EQ(first, second);
}

TEST_F(ConvertRoad, EachConversionReloadsOnlyThePreviewOfItsOrientation) {
  loadPicture(form, QStringLiteral("cat.jpg"), QStringLiteral("40"));
  convert(form);
  PreviewWindow* landscape = openPreview("FormPreView");
  ASSERT_NE(landscape, nullptr);
  // Zoom and scroll position are changed on purpose: a reload shows itself by putting them back to
  // 50% and 0.
  control<QAction>(*landscape, "Mn100")->trigger();
  control<QScrollBar>(*landscape, "HScroll1")->setValue(300);

  convert(form);
  // Looked up again rather than reusing the old pointer, as a conversion is free to replace the
  // window it reloads.
  landscape = openPreview("FormPreView");
  ASSERT_NE(landscape, nullptr);
  EXPECT_EQ(landscape->windowTitle(), QStringLiteral("イメージ(A4-50%)"));
  expectBars(*landscape, false);
  control<QAction>(*landscape, "Mn100")->trigger();

  // A portrait result must leave the landscape preview untouched: the same window, still at the
  // 100% chosen just before.
  loadPicture(form, QStringLiteral("two_tone_10x15.bmp"), QStringLiteral("10"));
  convert(form);
  ASSERT_NE(openPreview("FormPreView2"), nullptr);
  ASSERT_EQ(openPreview("FormPreView"), landscape);
  EXPECT_EQ(landscape->windowTitle(), QStringLiteral("イメージ(A4-100%)"));

  // The previews go with the main window.
  form.close();
  // Windows deleted later are destroyed only when their deferred-delete events are delivered. No
  // event loop runs around the test, so it delivers them itself before looking.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(openPreview("FormPreView"), nullptr);
  EXPECT_EQ(openPreview("FormPreView2"), nullptr);
}

// A grid without a line would give an empty text: the picture cannot be converted at all, by
// the button or by Enter in the box, and no file or box comes of trying.
TEST_F(ConvertRoad, PictureLowerThanOneCellCannotBeConverted) {
  // A width of 100 pixels for 10 characters asks for cells of 10 pixels, and a picture 5 pixels
  // high holds none of them.
  loadPicture(form, QStringLiteral("flat_strip_100x5.bmp"), QStringLiteral("10"));
  ASSERT_EQ(form.state().Grid.NumLine, 0);
  auto* button = control<QPushButton>(form, "CommandConvert");
  EXPECT_FALSE(button->isEnabled());
  // Must exist before the click and the key press, so that a box opened by either would be
  // answered and recorded.
  BoxAnswerer answerer;
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::keyClick(control<QLineEdit>(form, "TextNumChar"), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_TRUE(answerer.seen().empty());
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Results/flat_strip_100x5.txt")));
}

TEST_F(ConvertRoad, ResultThatCannotBeSavedIsReportedAndStillShown) {
  loadPicture(form, QStringLiteral("two_tone_10x15.bmp"), QStringLiteral("10"));
  // rmdir removes only an empty folder, so this step needs a Results folder in which nothing has
  // been saved. The plain file put in its place then keeps the result from being created.
  ASSERT_TRUE(QDir().rmdir(QStringLiteral("Results")));
  QFile blocker(QStringLiteral("Results"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  const test::Conversion seen = convert(form);
  ASSERT_EQ(seen.boxes.size(), 1u);
  EXPECT_EQ(seen.boxes[0].title, QStringLiteral("保存エラー"));
  EXPECT_EQ(seen.boxes[0].icon, QMessageBox::Warning);
  EXPECT_EQ(seen.boxes[0].text, QStringLiteral("変換結果ファイルを保存できません\n") +
                                    QDir::currentPath() +
                                    QStringLiteral("/Results/two_tone_10x15.txt"));
  EXPECT_FALSE(seen.progressOpenAtBox);
  EXPECT_TRUE(form.isEnabled());
  // The preview opens although no file was written, so it does not depend on the save.
  EXPECT_NE(openPreview("FormPreView2"), nullptr);
}

TEST_F(ConvertRoad, AResultWhoseWriteFailsOnceOpenedIsReportedAndTheOldFileStays) {
  loadPicture(form, QStringLiteral("two_tone_10x15.bmp"), QStringLiteral("10"));
  // The old content differs from any real result, so the check for "old" below shows whether the
  // file was touched.
  ASSERT_TRUE(writeWholeFile("Results/two_tone_10x15.txt", "old"));
  test::Conversion seen;
  {
    // The writes fail only inside this block, around the conversion; seen is declared outside so
    // that its boxes outlive it.
    const WritesFailAfterOpening failing;
    seen = convert(form);
  }
  ASSERT_EQ(seen.boxes.size(), 1u);
  EXPECT_EQ(seen.boxes[0].title, QStringLiteral("保存エラー"));
  EXPECT_EQ(seen.boxes[0].text, QStringLiteral("変換結果ファイルを保存できません\n") +
                                    QDir::currentPath() +
                                    QStringLiteral("/Results/two_tone_10x15.txt"));
  EXPECT_EQ(resultFile("two_tone_10x15.txt"), "old");
  // Hidden files are listed too, so a temporary file left behind by the failed save would show up
  // here.
  EXPECT_EQ(QDir(QStringLiteral("Results")).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("two_tone_10x15.txt")});
}

// At brightness 0 DarkMin drops by the whole of DarkMax, so white cells sit halfway and ask for
// the ink of the dense run too; the label shows plain digits.
TEST_F(ConvertRoad, BrightnessBarDarkensTheNextConversionOnly) {
  loadPicture(form, QStringLiteral("two_tone_10x15.bmp"), QStringLiteral("10"));
  auto* bar = control<QScrollBar>(form, "HScrollBright");
  auto* label = control<QLabel>(form, "LabelBright");
  // The order matters: 0 comes last because the conversion below has to run with the bar at 0.
  for (const auto& [value, text] :
       {std::pair{7, "[7]"}, std::pair{100, "[100]"}, std::pair{0, "[0]"}}) {
    bar->setValue(value);
    EXPECT_EQ(label->text(), QString::fromUtf8(text));
  }
  convert(form);
  const std::string dense = codePage932Lines(std::vector<std::string>(15, "鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱"));
  EXPECT_EQ(resultFile("two_tone_10x15.txt"), dense);
  bar->setValue(100);
  EXPECT_EQ(label->text(), QStringLiteral("[100]"));
  EXPECT_EQ(form.state().Text.value(10, 0), "鬱");
  EXPECT_EQ(resultFile("two_tone_10x15.txt"), dense);
}

// "変換実行" is the image frame's default button: Enter in the target box converts, unless the
// target is refused and the button disabled.
TEST_F(ConvertRoad, EnterInTheTargetBoxConvertsWhenTheButtonIsEnabled) {
  EXPECT_TRUE(control<QPushButton>(form, "CommandConvert")->isDefault());
  loadPicture(form, QStringLiteral("two_tone_10x15.bmp"), QStringLiteral("10"));
  auto* target = control<QLineEdit>(form, "TextNumChar");
  {
    // Confined to a block so that this answerer is gone before the second one is made.
    BoxAnswerer answerer;
    QTest::keyClick(target, Qt::Key_Return);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("作成完了"));
  }
  // With the first result removed, a file found at the end could only come from the second key
  // press.
  ASSERT_TRUE(QFile::remove(QStringLiteral("Results/two_tone_10x15.txt")));
  target->setText(QStringLiteral("5"));
  ASSERT_FALSE(control<QPushButton>(form, "CommandConvert")->isEnabled());
  BoxAnswerer answerer;
  // The first press used Return; this one uses the keypad's Enter.
  QTest::keyClick(target, Qt::Key_Enter);
  EXPECT_TRUE(answerer.seen().empty());
  EXPECT_FALSE(QFile::exists(QStringLiteral("Results/two_tone_10x15.txt")));
}

}  // namespace
}  // namespace zenbrio
