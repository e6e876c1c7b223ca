// The page leaves the preview: a PDF, a PNG, a print-out and the clipboard, through the real
// windows after a real conversion; and the wheel and the keys at full size.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "platform/files/whole_file.h"
#include "platform/iconv_code_page_932.h"
#include "support/failing_writes.h"
#include "support/page_ink.h"
#include "support/road_steps.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/preview/form_preview.h"
#include "ui/preview/page_surface.h"
#include "ui/preview/print_dialog.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// The lines of a result file, decoded: every character is a double-byte one.
QStringList resultLines(const QString& name) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile("Results/" + name.toStdString(), bytes));
  QStringList lines;
  std::string line;
  // The file is read two bytes at a time, so a line end also takes exactly one step and the pairs
  // stay aligned.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    if (bytes[i] == '\r' && bytes[i + 1] == '\n') {
      lines << QString::fromStdString(line);
      line.clear();
      continue;
    }
    // The lead byte goes high: 0x88 and 0xEA make 0x88EA. The casts to uint8_t keep a signed char
    // from spreading its sign bits over the code.
    const auto code = static_cast<uint16_t>(static_cast<uint8_t>(bytes[i]) << 8 |
                                            static_cast<uint8_t>(bytes[i + 1]));
    // A code that cannot be decoded becomes "?", which keeps the character count of the line and
    // shows up in the comparison.
    line += codePage932().decodeDoubleByte(code).value_or("?");
  }
  // Only lines closed by CR LF are returned; text after the last line end would be left out.
  return lines;
}

// Gives what the program writes to its standard output. A program that is missing, hangs or ends
// with an error fails the test here, but the caller still goes on with whatever was read.
QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished()) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The page size of a one-page PDF in points, as pdfinfo reads it.
QSizeF pdfPageSize(const QString& path) {
  const QString info = run(QStringLiteral("pdfinfo"), {path});
  // The line end in the pattern matters: without it, 10 or 12 pages would also match.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
      << info.toStdString();
  // Without a match the captures are empty and turn into 0, so the size checks of the caller fail
  // as well.
  const auto size =
      QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
  EXPECT_TRUE(size.hasMatch()) << info.toStdString();
  return {size.captured(1).toDouble(), size.captured(2).toDouble()};
}

QStringList pdfLines(const QString& path) {
  QString text = run(QStringLiteral("pdftotext"),
                     {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  // pdftotext closes each page with a form feed, which would otherwise remain as an extra line
  // after the last one.
  text.remove(QLatin1Char('\f'));
  return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The box of the first line of a PDF page, in points from its top-left corner.
QRectF firstLineBox(const QString& path) {
  const QString boxes =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  // Takes only the first word element that pdftotext lists, and uses its box as that of the whole
  // first line.
  const auto word =
      QRegularExpression(
          QStringLiteral(
              "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\""))
          .match(boxes);
  EXPECT_TRUE(word.hasMatch());
  return QRectF(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                QPointF(word.captured(3).toDouble(), word.captured(4).toDouble()));
}

void expectEmbeddedFont(const QString& path) {
  const QStringList rows =
      run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // An assertion in a helper leaves only the helper, so the calling test goes on to its next
  // sheet.
  ASSERT_EQ(rows.size(), 3) << rows.join('\n').toStdString();  // two heading rows, one font
  EXPECT_TRUE(rows[2].contains(QStringLiteral("IPAGothic"))) << rows[2].toStdString();
  // Columns: name, type, encoding, emb, sub, uni, object, generation.
  const QStringList columns = rows[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
  ASSERT_GE(columns.size(), 6);
  // Counted from the end because the type can hold a space, as in "CID TrueType", and shift the
  // columns after it. The last five are emb, sub, uni, object and generation, so the fifth from
  // the end is emb.
  EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes"));
}

// One conversion and what comes of it: the picture, the target number typed for it, the preview
// that shows it, and the base name shared by its result file and its saved pages.
struct Sheet {
  const char* picture;
  const char* target;
  const char* window;
  const char* result;
  bool landscape;
};

// A landscape grid (40 x 26) and a portrait one (10 x 15).
const Sheet Sheets[] = {{"cat.jpg", "40", "FormPreView", "cat", true},
                        {"two_tone_10x15.bmp", "10", "FormPreView2", "two_tone_10x15", false}};

// A4 is 210 x 297 mm; at 72 points to 25.4 mm that is 595.28 x 841.89 points.
QSizeF a4Points(bool landscape) {
  return landscape ? QSizeF(841.89, 595.28) : QSizeF(595.28, 841.89);
}

// Both previews open after two conversions; the landscape one was left open by the first.
class PreviewOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    startUp(form);
    adoptDatabase(form, QStringLiteral("runs_of_31.dat"));
    // The order of Sheets counts: the landscape picture is converted first, so its window is
    // already open when the portrait one becomes the latest conversion.
    for (const Sheet& sheet : Sheets) {
      loadPicture(form, QString::fromLatin1(sheet.picture), QString::fromLatin1(sheet.target));
      convert(form);
    }
    QDir().mkdir(QStringLiteral("out"));
  }
  // Goes through openPreview on each call, so a test need not keep the window between its steps.
  PreviewWindow& window(const Sheet& sheet) { return *openPreview(sheet.window); }
  // Saves the sheet's page through a menu item, answering the dialog with out/<result><suffix>,
  // and checks what the dialog was asked to show.
  QString save(const Sheet& sheet, const char* item, const QString& title, const QString& filter,
               const QString& suffix) {
    QString path = out(QString::fromLatin1(sheet.result) + suffix);
    // The answer must be in place before the item is triggered, because the dialog is asked during
    // the trigger.
    FileDialog::instance().setNextFileName(path);
    control<QAction>(window(sheet), item)->trigger();
    const FileDialog::SaveRequest& asked = FileDialog::instance().lastSaveRequest();
    EXPECT_EQ(asked.title, title);
    EXPECT_EQ(asked.filter, filter);
    // The suggestion points to Results while the answer given is in out, so the two folders cannot
    // be mixed up unnoticed.
    EXPECT_EQ(asked.suggested,
              QDir::currentPath() + "/Results/" + QString::fromLatin1(sheet.result) + suffix);
    return path;
  }
  QString savePdf(const Sheet& sheet) {
    return save(sheet, "MnSavePdf", QStringLiteral("PDFファイルに保存"),
                QStringLiteral("PDFファイル (*.pdf)"), QStringLiteral(".pdf"));
  }
  QString out(const QString& name) { return QDir::currentPath() + "/out/" + name; }
  FormMain form;
};

TEST_F(PreviewOutput, MenuFollowsTheImageSizeMenu) {
  for (const Sheet& sheet : Sheets) {
    const QList<QAction*> menus = window(sheet).menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("イメージサイズ"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("出力"));
    QStringList items;
    // The items are compared as a whole list, so a new, missing or moved item fails here and not
    // only a changed text.
    for (QAction* item : menus[1]->menu()->actions()) items << item->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("PDFファイルに保存..."),
                                  QStringLiteral("PNG画像に保存..."), QStringLiteral("印刷..."),
                                  QStringLiteral("テキストをコピー"),
                                  QStringLiteral("HTMLファイルに保存...")}));
  }
}

TEST_F(PreviewOutput, PdfIsOneA4PageOfTheResultAsRealText) {
  for (const Sheet& sheet : Sheets) {
    SCOPED_TRACE(sheet.window);
    // At 100% too: the file is the full-size page whatever the zoom.
    if (!sheet.landscape) control<QAction>(window(sheet), "Mn100")->trigger();
    const QString path = savePdf(sheet);
    const QSizeF size = pdfPageSize(path);
    EXPECT_NEAR(size.width(), a4Points(sheet.landscape).width(), 1);
    EXPECT_NEAR(size.height(), a4Points(sheet.landscape).height(), 1);
    // Reading the text back from the PDF shows that the page holds characters and not a picture of
    // them, in the same lines as the result file.
    EXPECT_EQ(pdfLines(path), resultLines(QString::fromLatin1(sheet.result) + ".txt"));
    expectEmbeddedFont(path);
  }
}

TEST_F(PreviewOutput, PngIsTheSheetAt300DpiWithItsInkInsideTheMargin) {
  for (const Sheet& sheet : Sheets) {
    SCOPED_TRACE(sheet.window);
    const QString path = save(sheet, "MnSavePng", QStringLiteral("PNG画像に保存"),
                              QStringLiteral("PNG画像 (*.png)"), QStringLiteral(".png"));
    const QImage page(path);
    // At 300 dpi, 297 mm is 3507.9 dots and 210 mm is 2480.3, rounded to 3508 and 2480.
    ASSERT_EQ(page.size(), sheet.landscape ? QSize(3508, 2480) : QSize(2480, 3508));
    EXPECT_EQ(page.pixel(0, 0), qRgb(255, 255, 255));
    // 1000 twips are 208.3 dots at 300 dpi.
    const QRect ink = darkBounds(page, 128);
    // A page without ink must stop the test here, as the bounds below would say nothing about an
    // empty rectangle.
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.left(), 208);
    EXPECT_GE(ink.top(), 208);
    EXPECT_LE(ink.right(), page.width() - 208);
    EXPECT_LE(ink.bottom(), page.height() - 208);
    // The grid's limiting side fills the page up to the far margin, less the glyphs' bearings.
    const double used = sheet.landscape ? ink.right() : ink.bottom();
    // The far margin's edge on the long side, 3508 - 208.3 = 3299.7, for both orientations.
    const double far = (sheet.landscape ? page.width() : page.height()) - 208.3;
    // The ink may fall short of the margin by a fifth of a cell. With 40 cells over 3091.4 dots a
    // cell is 77.3, so the ink must pass 3284.2; with 15 cells it is 206.1, and the limit is
    // 3258.5.
    EXPECT_GT(used, far - 0.2 * (far - 208.3) / (sheet.landscape ? 40 : 15));
  }
}

// Printed through a PDF printer, the page has the saved PDF's layout, from the sheet's corner.
TEST_F(PreviewOutput, PrintIsTheA4PageInItsOrientation) {
  for (const Sheet& sheet : Sheets) {
    SCOPED_TRACE(sheet.window);
    const QString printed = out(QString::fromLatin1(sheet.result) + "-print.pdf");
    // As with the file dialog, the output file has to be set before the item is triggered.
    PrintDialog::instance().setNextOutputFile(printed);
    control<QAction>(window(sheet), "MnPrint")->trigger();
    const QSizeF size = pdfPageSize(printed);
    EXPECT_NEAR(size.width(), a4Points(sheet.landscape).width(), 1);
    EXPECT_NEAR(size.height(), a4Points(sheet.landscape).height(), 1);
    EXPECT_EQ(pdfLines(printed), resultLines(QString::fromLatin1(sheet.result) + ".txt"));

    const QString saved = savePdf(sheet);
    const QRectF line = firstLineBox(printed);
    // 1000 twips are 50 points.
    EXPECT_NEAR(line.left(), 50, 0.1);
    // The top-left corner is checked against the margin itself. The bottom-right corner below is
    // checked against the saved PDF, so together they fix both the place and the size of the first
    // line.
    EXPECT_NEAR(line.top(), 50, 0.1);
    const QRectF savedLine = firstLineBox(saved);
    EXPECT_NEAR(line.right(), savedLine.right(), 0.1);
    EXPECT_NEAR(line.bottom(), savedLine.bottom(), 0.1);
  }
}

// The landscape window left open by the first conversion gives what it shows, until a size
// command draws the latest conversion in it.
TEST_F(PreviewOutput, CopyPutsTheShownTextOnTheClipboard) {
  // The portrait picture was converted last, yet the first round still expects the text of cat:
  // copying takes the text of the window, not the latest result.
  for (const Sheet& sheet : Sheets) {
    control<QAction>(window(sheet), "MnCopyText")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              resultLines(QString::fromLatin1(sheet.result) + ".txt").join('\n'));
  }
  PreviewWindow& leftOpen = window(Sheets[0]);
  control<QAction>(leftOpen, "Mn050")->trigger();
  control<QAction>(leftOpen, "MnCopyText")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(),
            resultLines(QStringLiteral("two_tone_10x15.txt")).join('\n'));
}

TEST_F(PreviewOutput, SaveThatFailsIsReportedAndLeavesNothing) {
  // An ordinary file where the path needs a folder, so that nothing can be created below it.
  QFile blocker(QStringLiteral("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString path = QDir::currentPath() + QStringLiteral("/blocker/cat.pdf");
  const QString oldPdf = out(QStringLiteral("cat.pdf"));
  // The old contents let the test see whether a failed save harms a file that was already there.
  ASSERT_TRUE(writeWholeFile(oldPdf.toStdString(), "old"));
  // A folder that cannot be, and a write that fails once its file is open.
  for (const QString& target : {path, oldPdf}) {
    // With two targets and three items the failure is tried six times, and each time exactly one
    // warning has to name the target.
    for (const char* item : {"MnSavePdf", "MnSavePng", "MnPrint"}) {
      SCOPED_TRACE(item);
      FileDialog::instance().setNextFileName(target);
      // Both dialogs get the answer because the items differ in which one they ask; the loop need
      // not know which.
      PrintDialog::instance().setNextOutputFile(target);
      // Made anew for each item, so that seen() counts the boxes of this attempt alone.
      BoxAnswerer answerer;
      {
        // Limited to this inner block, so writes work again before the checks and for the save
        // over cat.png further down.
        const WritesFailAfterOpening failing;
        control<QAction>(window(Sheets[0]), item)->trigger();
      }
      ASSERT_EQ(answerer.seen().size(), 1u);
      EXPECT_EQ(answerer.seen()[0].text, QStringLiteral("ファイルを保存できません\n") + target);
      EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("保存エラー"));
      EXPECT_EQ(answerer.seen()[0].icon, QMessageBox::Warning);
    }
  }
  std::string kept;
  EXPECT_TRUE(readWholeFile(oldPdf.toStdString(), kept));
  EXPECT_EQ(kept, "old");
  // Has to go before the folder is listed below, where cat.png must be the only file.
  ASSERT_TRUE(QFile::remove(oldPdf));
  // A save over an existing file writes beside it and renames, leaving no temporary behind.
  const QString existing = out(QStringLiteral("cat.png"));
  ASSERT_TRUE(writeWholeFile(existing.toStdString(), "old"));
  FileDialog::instance().setNextFileName(existing);
  control<QAction>(window(Sheets[0]), "MnSavePng")->trigger();
  // The width of a real landscape page shows that the old three bytes were replaced.
  EXPECT_EQ(QImage(existing).width(), 3508);
  // Hidden files are listed too, so a temporary file whose name starts with a dot would also be
  // found.
  EXPECT_EQ(QDir(QStringLiteral("out")).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("cat.png")});
}

TEST_F(PreviewOutput, CancelChangesNothing) {
  // Noted after the conversions of SetUp, so the result files are already in the list and only a
  // new file would change it.
  const QStringList before = QDir(QStringLiteral("Results")).entryList(QDir::Files | QDir::Hidden);
  QApplication::clipboard()->setText(QStringLiteral("kept"));
  BoxAnswerer answerer;
  for (const char* item : {"MnSavePdf", "MnSavePng", "MnPrint"}) {
    // An empty name stands for a dialog that was cancelled.
    FileDialog::instance().setNextFileName(QString());
    PrintDialog::instance().setNextOutputFile(QString());
    control<QAction>(window(Sheets[0]), item)->trigger();
  }
  // Cancelling is not a failure, so no box may appear for any of the three items.
  EXPECT_TRUE(answerer.seen().empty());
  EXPECT_EQ(QDir(QStringLiteral("Results")).entryList(QDir::Files | QDir::Hidden), before);
  EXPECT_TRUE(QDir(QStringLiteral("out")).isEmpty());
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

void turnWheel(QWidget* page, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF at(10, 10);
  // The pixel delta is left empty, so only the angle tells how far the wheel turned; 120 is one
  // notch in Qt.
  QWheelEvent wheel(at, page->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  // sendEvent delivers the event before it returns, so the bars can be read straight after it.
  QApplication::sendEvent(page, &wheel);
}

// Each step starts from the bars at (1000, 1000) on the landscape page at 100%.
struct Scroll {
  const char* name;
  std::function<void(PreviewWindow&, QWidget* page)> act;
  // The values expected of the horizontal and the vertical bar after the step.
  int h, v;
};

// A notch moves a bar by 600 and an arrow key by 300. Steps past an end stop there: two notches up
// from 1000 would give -200 and give 0, and Page Down reaches 5953, the same end as the End key.
const Scroll Scrolls[] = {
    {"wheel down a notch",
     [](auto&, QWidget* p) {
       turnWheel(p, {0, -120});
     },
     1000, 1600},
    {"wheel up two notches",
     [](auto&, QWidget* p) {
       turnWheel(p, {0, 240});
     },
     1000, 0},
    {"shift wheel",
     [](auto&, QWidget* p) {
       // With Shift the same turn moves the horizontal bar and leaves the vertical one alone.
       turnWheel(p, {0, -120}, Qt::ShiftModifier);
     },
     1600, 1000},
    {"horizontal wheel",
     [](auto&, QWidget* p) {
       // A positive horizontal angle lowers the bar, 1000 - 600 = 400, just as a positive vertical
       // one does.
       turnWheel(p, {120, 0});
     },
     400, 1000},
    {"up", [](auto& w, QWidget*) { QTest::keyClick(&w, Qt::Key_Up); }, 1000, 700},
    {"down", [](auto& w, QWidget*) { QTest::keyClick(&w, Qt::Key_Down); }, 1000, 1300},
    {"left", [](auto& w, QWidget*) { QTest::keyClick(&w, Qt::Key_Left); }, 700, 1000},
    {"right", [](auto& w, QWidget*) { QTest::keyClick(&w, Qt::Key_Right); }, 1300, 1000},
    {"page down", [](auto& w, QWidget*) { QTest::keyClick(&w, Qt::Key_PageDown); }, 1000, 5953},
    {"page up", [](auto& w, QWidget*) { QTest::keyClick(&w, Qt::Key_PageUp); }, 1000, 0},
    {"home", [](auto& w, QWidget*) { QTest::keyClick(&w, Qt::Key_Home); }, 1000, 0},
    {"end", [](auto& w, QWidget*) { QTest::keyClick(&w, Qt::Key_End); }, 1000, 5953},
};

TEST_F(PreviewOutput, WheelAndKeysMoveTheBarsAtFullSizeOnly) {
  PreviewWindow& landscape = window(Sheets[0]);
  auto* page = control<PageSurface>(landscape, "PicturePreview");
  auto* h = control<QScrollBar>(landscape, "HScroll1");
  auto* v = control<QScrollBar>(landscape, "VScroll1");
  // Full size comes first, because the starting value of 1000 needs bars with a range.
  control<QAction>(landscape, "Mn100")->trigger();
  for (const Scroll& scroll : Scrolls) {
    SCOPED_TRACE(scroll.name);
    // Setting both bars again makes each step independent of where the one before it ended.
    h->setValue(1000);
    v->setValue(1000);
    scroll.act(landscape, page);
    EXPECT_EQ(h->value(), scroll.h);
    EXPECT_EQ(v->value(), scroll.v);
    // The page follows the bars through their change handling.
    EXPECT_EQ(page->leftTwips(), -scroll.h);
    EXPECT_EQ(page->topTwips(), -scroll.v);
  }
  // The last step left the bars at 1000 and 5953, so the zeros expected below also show that this
  // command puts them back.
  control<QAction>(landscape, "Mn050")->trigger();
  for (const Scroll& scroll : Scrolls) {
    SCOPED_TRACE(scroll.name);
    scroll.act(landscape, page);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), 0);
    // The widget's own position is checked as well, since the page could move without the bars.
    EXPECT_EQ(page->pos(), QPoint(0, 0));
  }
}

// The portrait viewport is 8415 twips high, 4 less than the vertical bar's range.
TEST_F(PreviewOutput, PageKeysMoveByTheViewportsHeight) {
  PreviewWindow& portrait = window(Sheets[1]);
  auto* v = control<QScrollBar>(portrait, "VScroll1");
  control<QAction>(portrait, "Mn100")->trigger();
  // Starting from the far end gives Page Up the room for a whole step: 8419 - 8415 = 4.
  QTest::keyClick(&portrait, Qt::Key_End);
  EXPECT_EQ(v->value(), 8419);
  QTest::keyClick(&portrait, Qt::Key_PageUp);
  EXPECT_EQ(v->value(), 4);
  // From 4 a whole step lands exactly on the end, 4 + 8415 = 8419. Neither page step is cut off by
  // an end of the bar, so the 4 in between proves the size of the step.
  QTest::keyClick(&portrait, Qt::Key_PageDown);
  EXPECT_EQ(v->value(), 8419);
}

}  // namespace
}  // namespace zenbrio
