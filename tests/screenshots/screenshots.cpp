// The screenshots of the documentation, taken by scripts/screenshots on a virtual X screen of
// their own through the real road: start-up, a database, a picture, a conversion, a saved page.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <utility>

#include "support/fixtures.h"
#include "support/road_steps.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/dialogs/message_box.h"
#include "ui/preview/form_live_preview.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

QString target(const QString& name) {
  return qEnvironmentVariable("ZENBRIO_SCREENSHOTS", QStringLiteral(".")) + "/" + name;
}

// The frame of one window (and of an open menu or a second window beside it), once everything
// has been painted.
void takeScreenshot(const QString& name, const QWidget* window, const QWidget* menu = nullptr) {
  QTest::qWait(500);
  QRect frame = window->frameGeometry();
  if (menu) frame |= menu->frameGeometry();
  const QString crop = QStringLiteral("%1x%2+%3+%4")
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(frame.x())
                           .arg(frame.y());
  EXPECT_EQ(QProcess::execute(QStringLiteral("import"),
                              {QStringLiteral("-window"), QStringLiteral("root"),
                               QStringLiteral("-crop"), crop, target(name)}),
            0);
}

void savedPage(PreviewWindow& preview);

TEST(Screenshots, MainWindowThenBothPreviews) {
  QDir().mkdir(QStringLiteral("CharDataBase"));  // not a first start: no greeting in the way
  FormMain form;
  startUp(form);
  takeScreenshot(QStringLiteral("main-window.png"), &form);

  decideKanjiDatabase(form);
  control<QAction>(form, "MnCharReSetting")->trigger();
  control<QPushButton>(form, "CommandCheckDB")->click();
  QWidget* dialog = visibleWindow("FormSelectChar");
  ASSERT_NE(dialog, nullptr);
  dialog->move(0, 0);
  takeScreenshot(QStringLiteral("select-dialog.png"), dialog);
  control<QPushButton>(*dialog, "CommandDecide")->click();
  loadPicture(form, QStringLiteral("cat.jpg"), QStringLiteral("30"));
  takeScreenshot(QStringLiteral("main-window-mode2.png"), &form);

  loadPicture(form, QStringLiteral("two_tone_10x15.bmp"), QStringLiteral("10"));
  convert(form);
  PreviewWindow* portrait = openPreview("FormPreView2");
  ASSERT_NE(portrait, nullptr);
  portrait->move(0, 0);
  takeScreenshot(QStringLiteral("preview-portrait-50.png"), portrait);
  portrait->close();

  loadPicture(form, QStringLiteral("cat.jpg"), QStringLiteral("60"));
  convert(form);
  PreviewWindow* landscape = openPreview("FormPreView");
  ASSERT_NE(landscape, nullptr);
  landscape->move(0, 0);
  takeScreenshot(QStringLiteral("preview-landscape-50.png"), landscape);
  landscape->findChild<QAction*>("Mn100")->trigger();
  takeScreenshot(QStringLiteral("preview-landscape-100.png"), landscape);

  auto* output = landscape->findChild<QMenu*>("MnOutput");
  landscape->menuBar()->setActiveAction(output->menuAction());
  takeScreenshot(QStringLiteral("preview-output-menu.png"), landscape, output);
  output->close();
  savedPage(*landscape);
}

// The page saved by "PNG画像に保存...", 3508 x 2480 dots, shown a third of its size.
void savedPage(PreviewWindow& preview) {
  const QString saved = QDir::current().absoluteFilePath(QStringLiteral("page.png"));
  FileDialog::instance().setNextFileName(saved);
  preview.findChild<QAction*>("MnSavePng")->trigger();
  EXPECT_EQ(QProcess::execute(QStringLiteral("convert"),
                              {saved, QStringLiteral("-resize"), QStringLiteral("1169x"),
                               target(QStringLiteral("saved-page.png"))}),
            0);
}

// The picture dialog of "画像データ読み込み" in a folder of pictures, in Qt's own Japanese.
TEST(Screenshots, FileOpenDialog) {
  QDir().mkdir(QStringLiteral("CharDataBase"));
  FormMain form;
  startUp(form);
  decideKanjiDatabase(form);
  const QString work = QDir::currentPath();
  const QString pictures = work + QStringLiteral("/Pictures");
  QDir().mkdir(pictures);
  for (const char* name : {"picture.bmp", "paletted.bmp", "two_tone_10x15.bmp", "cat.jpg"})
    QFile::copy(fixturePath(QString::fromLatin1(name)), pictures + QLatin1Char('/') + name);
  ASSERT_TRUE(QDir::setCurrent(pictures));
  QTimer timer;
  timer.callOnTimeout([&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer.stop();
    dialog->move(0, 0);
    takeScreenshot(QStringLiteral("file-open-dialog.png"), dialog);
    dialog->reject();
  });
  timer.start(50);
  control<QAction>(form, "MnLoadPicture")->trigger();
  QDir::setCurrent(work);
  EXPECT_FALSE(timer.isActive());
}

// The same photograph at 120 characters per line converted both ways, on the landscape preview
// at 50 %, and the menu that chooses the way.
TEST(Screenshots, BothWaysOfConverting) {
  QDir().mkdir(QStringLiteral("CharDataBase"));
  FormMain form;
  startUp(form);
  decideKanjiDatabase(form);
  loadPicture(form, QStringLiteral("cat.jpg"), QStringLiteral("120"));
  auto* fit = form.findChild<QMenu*>(QStringLiteral("MenuFit"));
  ASSERT_NE(fit, nullptr);
  fit->popup(form.mapToGlobal(form.menuBar()->actionGeometry(fit->menuAction()).bottomLeft()));
  takeScreenshot(QStringLiteral("fit-menu.png"), &form);
  fit->close();
  const struct {
    const char* action;
    const char* picture;
  } ways[] = {{"MnFitStandard", "fit-standard.png"}, {"MnFitShape", "fit-shape.png"}};
  for (const auto& way : ways) {
    control<QAction>(form, way.action)->trigger();
    convert(form);
    PreviewWindow* landscape = openPreview("FormPreView");
    ASSERT_NE(landscape, nullptr);
    landscape->move(0, 0);
    takeScreenshot(QString::fromLatin1(way.picture), landscape);
  }
}

// The README's first steps in the window: deciding the characters, opening a picture, the
// conversion's box, and the live preview where it opens beside the window.
TEST(Screenshots, FirstStepsInTheWindow) {
  QDir().mkdir(QStringLiteral("CharDataBase"));
  FormMain form;
  startUp(form);
  {
    BoxAnswerer answerer({AnswerYes});
    // The question before the build, not the box at its end.
    answerer.onBox = [&, first = true](const SeenBox&) mutable {
      if (std::exchange(first, false))
        takeScreenshot(QStringLiteral("first-steps-1-decide.png"), &form,
                       QApplication::activeModalWidget());
    };
    control<QPushButton>(form, "CommandCharSet")->click();
  }
  ASSERT_EQ(form.state().WorkMode, 1);
  auto* file = form.findChild<QMenu*>(QStringLiteral("MenuFile"));
  ASSERT_NE(file, nullptr);
  file->popup(form.mapToGlobal(form.menuBar()->actionGeometry(file->menuAction()).bottomLeft()));
  file->setActiveAction(control<QAction>(form, "MnLoadPicture"));
  takeScreenshot(QStringLiteral("first-steps-2-open.png"), &form, file);
  file->close();
  loadPicture(form, QStringLiteral("cat.jpg"), QStringLiteral("40"));
  {
    BoxAnswerer answerer;
    answerer.onBox = [&](const SeenBox&) {
      takeScreenshot(QStringLiteral("first-steps-3-convert.png"), &form,
                     QApplication::activeModalWidget());
    };
    control<QPushButton>(form, "CommandConvert")->click();
  }
  for (const char* name : {"FormPreView", "FormPreView2"})
    if (QWidget* preview = visibleWindow(name)) preview->close();
  control<QAction>(form, "MnLivePreview")->trigger();
  auto* live = static_cast<FormLivePreview*>(visibleWindow("FormLivePreview"));
  ASSERT_NE(live, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return live->page() && !live->working(); }, 10000));
  takeScreenshot(QStringLiteral("first-steps-4-live.png"), &form, live);
  live->close();
}

// The live preview beside the main window, following a photograph at 120 characters per line
// by shape.
TEST(Screenshots, LivePreviewBesideTheMainWindow) {
  QDir().mkdir(QStringLiteral("CharDataBase"));
  FormMain form;
  startUp(form);
  decideKanjiDatabase(form);
  loadPicture(form, QStringLiteral("cat.jpg"), QStringLiteral("120"));
  control<QAction>(form, "MnFitShape")->trigger();
  control<QAction>(form, "MnLivePreview")->trigger();
  auto* live = static_cast<FormLivePreview*>(visibleWindow("FormLivePreview"));
  ASSERT_NE(live, nullptr);
  live->resize(480, form.height());
  live->move(form.frameGeometry().right() + 8, form.frameGeometry().top());
  ASSERT_TRUE(QTest::qWaitFor([&] { return live->page() && !live->working(); }, 10000));
  takeScreenshot(QStringLiteral("live-preview.png"), &form, live);
}

// The live preview alone with "カラー": each cell's paper filled and its glyph in its ink.
TEST(Screenshots, LivePreviewInColour) {
  QDir().mkdir(QStringLiteral("CharDataBase"));
  FormMain form;
  startUp(form);
  decideKanjiDatabase(form);
  loadPicture(form, QStringLiteral("cat.jpg"), QStringLiteral("120"));
  control<QAction>(form, "MnFitShape")->trigger();
  control<QAction>(form, "MnLivePreview")->trigger();
  auto* live = static_cast<FormLivePreview*>(visibleWindow("FormLivePreview"));
  ASSERT_NE(live, nullptr);
  live->resize(480, form.height());
  live->move(0, 0);
  live->raise();
  ASSERT_TRUE(QTest::qWaitFor([&] { return live->page() && !live->working(); }, 10000));
  control<QCheckBox>(*live, "LiveColour")->setChecked(true);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return live->page()->content->pairs.lines() > 0 && !live->working(); }, 10000));
  takeScreenshot(QStringLiteral("live-preview-colour.png"), live);
}

}  // namespace
}  // namespace zenbrio
