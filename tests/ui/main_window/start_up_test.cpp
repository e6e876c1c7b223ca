/*
 * Checks what starting the main window leaves in the current folder and which message boxes it
 * raises, on first and later starts and where folders cannot be made. Cases either build a
 * FormMain and call Load(), or go through runMainWindow() and read its exit status. The
 * BoxAnswerer has to exist before the start it watches, as its seen() list is what the checks
 * read. CharDataBase and Results are looked up from the process's current folder, so cases that
 * change it go back afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "support/box_answerer.h"
#include "support/main_window.h"
#include "ui/main_window/form_main.h"
#include "ui/zenbrio_app.h"

namespace zenbrio {
namespace {

using test::BoxAnswerer;
using test::visibleWindow;

TEST(StartUp, FirstStartGreetsBeforeTheWindowShowsAndMakesBothFolders) {
  BoxAnswerer answerer;
  // Both flags start at the value the checks reject, so the test also fails if the callback never
  // runs.
  bool visibleDuringBox = true;
  bool resultsDuringBox = true;
  answerer.onBox = [&](const test::SeenBox&) {
    visibleDuringBox = visibleWindow("FormMain") != nullptr;
    resultsDuringBox = QFileInfo::exists(QStringLiteral("Results"));
  };
  FormMain form;
  ASSERT_TRUE(form.Load());

  ASSERT_EQ(answerer.seen().size(), 1u);
  const test::SeenBox& box = answerer.seen()[0];
  EXPECT_EQ(box.text, QStringLiteral("ようこそ Zenbrio へ\nby Tavelin"));
  EXPECT_EQ(box.title, QStringLiteral("Welcome"));
  EXPECT_EQ(box.icon, QMessageBox::NoIcon);
  EXPECT_EQ(box.standardButtons, std::vector{QMessageBox::Ok});
  EXPECT_FALSE(visibleDuringBox);
  EXPECT_FALSE(resultsDuringBox);  // made after the greeting
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(QFileInfo(QStringLiteral("CharDataBase")).isDir());
  EXPECT_TRUE(QFileInfo(QStringLiteral("Results")).isDir());
  EXPECT_EQ(form.state().BasePath, QDir::currentPath().toStdString());
  EXPECT_EQ(form.state().ImageSide, 8415);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("<文字種類決定待ち> - KRB Zenbrio"));
}

TEST(StartUp, SecondStartInTheSameFolderShowsNothing) {
  {
    // The first start has its own block: its form is destroyed before the answerer is made, so
    // seen() holds what the second start raised and nothing else.
    FormMain first;
    test::startUp(first);
  }
  BoxAnswerer answerer;
  FormMain second;
  ASSERT_TRUE(second.Load());
  EXPECT_TRUE(answerer.seen().empty());
}

TEST(StartUp, ExistingEntriesAreKeptAndOnlyMissingFoldersAreMadeSilently) {
  const struct {
    const char* name;
    bool dataBaseAsFile;
    bool dataBaseFolder;
  } cases[] = {
      {"an ordinary file named CharDataBase counts as present", true, false},
      {"Results alone missing is made without a word", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString home = QDir::currentPath();
    // `&c - cases` is the index, so the cases run in subfolders 0 and 1 and the entries of one
    // cannot satisfy the other. mkdir() fails on a folder that is already there, so a stale one is
    // not reused.
    const QString folder = home + QLatin1Char('/') + QString::number(&c - cases);
    ASSERT_TRUE(QDir().mkdir(folder) && QDir::setCurrent(folder));
    if (c.dataBaseAsFile) {
      QFile file(QStringLiteral("CharDataBase"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    if (c.dataBaseFolder) {
      ASSERT_TRUE(QDir().mkdir(QStringLiteral("CharDataBase")));
    }

    BoxAnswerer answerer;
    FormMain form;
    ASSERT_TRUE(form.Load());
    EXPECT_TRUE(answerer.seen().empty());
    EXPECT_EQ(QFileInfo(QStringLiteral("CharDataBase")).isFile(), c.dataBaseAsFile);
    EXPECT_TRUE(QFileInfo(QStringLiteral("Results")).isDir());
    QDir::setCurrent(home);
  }
}

TEST(StartUp, AFolderThatCannotHoldTheWorkingFoldersEndsTheRunWithAnError) {
  const QString home = QDir::currentPath();
  // Nobody, root included, can make a folder in /proc.
  ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/proc")));
  BoxAnswerer answerer;
  const int status = runMainWindow();
  // Back before the checks, because a failed ASSERT returns at once and would leave the process in
  // /proc for later tests.
  QDir::setCurrent(home);

  EXPECT_NE(status, 0);
  ASSERT_EQ(answerer.seen().size(), 1u);
  const test::SeenBox& box = answerer.seen()[0];
  EXPECT_EQ(box.title, QStringLiteral("起動エラー"));
  EXPECT_EQ(box.text, QStringLiteral("作業フォルダを作成できません\n/proc/CharDataBase\n"
                                     "書き込みのできるフォルダから起動してください"));
  EXPECT_EQ(box.icon, QMessageBox::Warning);
  EXPECT_EQ(box.standardButtons, std::vector{QMessageBox::Ok});
  EXPECT_FALSE(visibleWindow("FormMain"));
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/Results")));
}

// Closes the main window as soon as it shows, which ends the run.
struct WindowCloser {
  // runMainWindow() returns when the run ends, so the closer is built before it. The timer
  // repeats: ticks before FormMain shows do nothing, and a later one closes it.
  WindowCloser() {
    timer.callOnTimeout([] {
      if (QWidget* form = visibleWindow("FormMain")) form->close();
    });
    timer.start(10);
  }
  QTimer timer;
};

TEST(StartUp, AGivenFolderIsMadeWithItsParentsAndGreetsOnItsFirstStartOnly) {
  const QString home = QDir::currentPath();
  const QString folder = home + QStringLiteral("/menu/Zenbrio");
  for (const std::size_t greetings : {1u, 0u}) {
    BoxAnswerer answerer;
    WindowCloser closer;
    EXPECT_EQ(runMainWindow(folder), 0);
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_EQ(answerer.seen().size(), greetings);
    // The second pass has to start from the same place as the first, and the last check below
    // looks for CharDataBase in this folder, not in the given one.
    QDir::setCurrent(home);
  }
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/CharDataBase")).isDir());
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Results")).isDir());
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("CharDataBase")));
}

TEST(StartUp, AGivenFolderThatCannotBeMadeEndsTheRunWithAnError) {
  const QString home = QDir::currentPath();
  BoxAnswerer answerer;
  EXPECT_NE(runMainWindow(QStringLiteral("/proc/zenbrio/work")), 0);
  EXPECT_EQ(QDir::currentPath(), home);
  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("起動エラー"));
  EXPECT_EQ(answerer.seen()[0].text,
            QStringLiteral("作業フォルダを作成できません\n/proc/zenbrio/work\n"
                           "書き込みのできるフォルダから起動してください"));
  EXPECT_FALSE(visibleWindow("FormMain"));
}

}  // namespace
}  // namespace zenbrio
