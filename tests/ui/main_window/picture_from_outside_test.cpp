// A picture named on the command line: opened through the usual loading, its refusals
// included, once the real window has a character set, and only once.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/fixtures.h"
#include "support/road_steps.h"
#include "ui/zenbrio_app.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// Lets the opening that the decision scheduled run.
void settle() {
  // Keeps the event loop turning for 20 ms; a plain sleep would leave queued work waiting.
  QTest::qWait(20);
}

TEST(PictureFromOutside, OpensOnceTheCharacterSetIsDecidedAndOnlyOnce) {
  FormMain form;
  // Handed over before startUp, so the request has to be kept until a character set is decided.
  form.openWhenDecided(fixturePath(QStringLiteral("cat.jpg")));
  startUp(form);
  settle();
  // Still mode 0 after the wait: starting the window alone must not open the picture.
  EXPECT_EQ(form.state().WorkMode, 0);
  adoptDatabase(form, QStringLiteral("runs_of_31.dat"));
  settle();
  EXPECT_EQ(form.state().WorkMode, 2);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("cat.jpg - KRB Zenbrio"));

  // Back to mode 0 and decided a second time. Ending in mode 1 instead of 2 shows that the name
  // was used up by the first opening.
  control<QAction>(form, "MnCharReSetting")->trigger();
  BoxAnswerer answerer;
  control<QPushButton>(form, "CommandCharSet")->click();
  settle();
  EXPECT_EQ(form.state().WorkMode, 1);
}

TEST(PictureFromOutside, ARefusedPictureIsToldAndLeavesModeOne) {
  const struct {
    const char* fixture;
    const char* text;
    const char* title;
  } cases[] = {
      {"damaged.jpg", "画像ファイルを読み込めません", "ファイル確認"},
      {"narrow.bmp", "画像の幅が10ピクセル未満のため、使用できません", "画像サイズ確認"},
      {"no_such_picture.jpg", "画像ファイルを読み込めません", "ファイル確認"},
  };
  for (const auto& c : cases) {
    FormMain form;
    startUp(form);
    form.openWhenDecided(fixturePath(QString::fromLatin1(c.fixture)));
    adoptDatabase(form, QStringLiteral("runs_of_31.dat"));
    // Created after the database is adopted and before settle(), so the single box counted below
    // comes from the scheduled opening.
    BoxAnswerer answerer;
    settle();
    ASSERT_EQ(answerer.seen().size(), 1u) << c.fixture;
    EXPECT_EQ(answerer.seen()[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(answerer.seen()[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(answerer.seen()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(form.state().WorkMode, 1);
  }
}

// The run of `zenbrio --folder DIR picture.bmp`: the relative name is the start folder's file.
TEST(PictureFromOutside, ARelativeNameIsTheFileOfTheFolderThatWasCurrent) {
  const QString home = QDir::currentPath();
  // The copy lies in the starting folder and not in work, so the name resolves only against the
  // folder that was current at the start.
  ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("picture.bmp")), QStringLiteral("here.bmp")));
  const QString folder = home + QStringLiteral("/work");
  QDir().mkpath(folder + QStringLiteral("/CharDataBase"));
  QFile::copy(fixturePath(QStringLiteral("runs_of_31.dat")),
              folder + QStringLiteral("/CharDataBase/＊＊＊＊＊＊＊.dat"));
  QString caption;
  BoxAnswerer answerer;
  QTimer steps;
  // runMainWindow blocks, so the timer acts from inside its event loop. Each tick waits for a
  // visible, enabled form, clicks CommandCharSet in mode 0, and in mode 2 notes the title and
  // closes the window, which lets the call return.
  steps.callOnTimeout([&] {
    auto* form = static_cast<FormMain*>(visibleWindow("FormMain"));
    if (!form || !form->isEnabled()) return;
    if (form->state().WorkMode == 0) control<QPushButton>(*form, "CommandCharSet")->click();
    if (form->state().WorkMode != 2) return;
    caption = form->windowTitle();
    form->close();
  });
  steps.start(10);
  EXPECT_EQ(runMainWindow(folder, QStringLiteral("here.bmp")), 0);
  // Puts the starting folder back for whatever runs later in the same process.
  QDir::setCurrent(home);
  EXPECT_EQ(caption, QStringLiteral("here.bmp - KRB Zenbrio"));
}

}  // namespace
}  // namespace zenbrio
