// Screenshots of the preview pages for the documentation, taken by scripts/preview-screenshots
// on an X server of their own; skipped in an ordinary test run.
#include <gtest/gtest.h>

#include <QAction>
#include <QProcess>
#include <QTest>

#include "road_steps.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// Cuts the window out of the root window instead of rendering the widget, so its frame is in the
// picture, and so is whatever lies over it.
void takeScreenshot(PreviewWindow& window, const QString& name) {
  window.move(0, 0);
  window.raise();
  // Runs the event loop while waiting, so that the move and the painting can take effect before
  // the frame is measured.
  QTest::qWait(500);
  const QRect frame = window.frameGeometry();
  // A frame of 600 by 450 pixels at the corner gives "600x450+0+0".
  const QString crop = QStringLiteral("%1x%2+%3+%4")
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(frame.x())
                           .arg(frame.y());
  const QString folder = qEnvironmentVariable("ZENBRIO_SCREENSHOTS");
  // execute waits for the program to end and returns a negative number if it cannot start, so a
  // missing import fails the test as well.
  EXPECT_EQ(QProcess::execute(QStringLiteral("import"),
                              {"-window", "root", "-crop", crop, folder + "/" + name}),
            0);
}

TEST(PreviewScreenshots, BothPreviewsAtHalfAndTheLandscapeAtFullSize) {
  if (qEnvironmentVariableIsEmpty("ZENBRIO_SCREENSHOTS")) GTEST_SKIP() << "no screenshot folder";
  FormMain form;
  startUp(form);
  decideKanjiDatabase(form);
  loadPicture(form, QStringLiteral("two_tone_10x15.bmp"), QStringLiteral("10"));
  convert(form);
  PreviewWindow* portrait = openPreview("FormPreView2");
  ASSERT_NE(portrait, nullptr);
  takeScreenshot(*portrait, QStringLiteral("preview-portrait-50.png"));
  // Closed before the next preview opens, so that it cannot show up in the later grabs.
  portrait->close();

  loadPicture(form, QStringLiteral("cat.jpg"), QStringLiteral("60"));
  convert(form);
  PreviewWindow* landscape = openPreview("FormPreView");
  ASSERT_NE(landscape, nullptr);
  takeScreenshot(*landscape, QStringLiteral("preview-landscape-50.png"));
  landscape->findChild<QAction*>("Mn100")->trigger();
  takeScreenshot(*landscape, QStringLiteral("preview-landscape-100.png"));
}

}  // namespace
}  // namespace zenbrio
