// Takes the screenshot of the main window in mode 2 when scripts/screenshot-mode2 asks for it
// (ZENBRIO_SCREENSHOT names the file); skipped otherwise.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>

#include "support/box_answerer.h"
#include "ui/file_dialog.h"
#include "ui/form_main.h"

namespace zenbrio {
namespace {

// processEvents returns as soon as nothing is pending, so it is called again and again until the
// time is up, which also serves events that arrive later.
void letEventsRun(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) QCoreApplication::processEvents();
}

TEST(Screenshot, MainWindowInModeTwoWithAPhotographAtThirtyCharacters) {
  const QString file = qEnvironmentVariable("ZENBRIO_SCREENSHOT");
  if (file.isEmpty()) GTEST_SKIP() << "set ZENBRIO_SCREENSHOT to take it";
  test::BoxAnswerer answerer;
  FormMain form;
  ASSERT_TRUE(form.Load());
  // The mode is set directly and then applied with DispMode; loading the picture must take it on
  // to 2, as asserted below.
  form.state().WorkMode = 1;
  form.DispMode();
  // The name has to be set before the trigger, which runs the connected slots at once.
  FileDialog::instance().setNextFileName(QStringLiteral(ZENBRIO_FIXTURES "/cat.jpg"));
  form.findChild<QAction*>(QStringLiteral("MnLoadPicture"))->trigger();
  ASSERT_EQ(form.state().WorkMode, 2);
  form.findChild<QLineEdit*>(QStringLiteral("TextNumChar"))->setText(QStringLiteral("30"));
  // Setting the text alone must bring the number into the state, without Enter being pressed.
  ASSERT_EQ(form.state().NumChar, 30);
  letEventsRun(500);
  // Grabs the whole root window without a crop.
  EXPECT_EQ(QProcess::execute(QStringLiteral("import"),
                              {QStringLiteral("-window"), QStringLiteral("root"), file}),
            0);
}

}  // namespace
}  // namespace zenbrio
