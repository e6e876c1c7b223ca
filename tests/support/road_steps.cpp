/*
 * Drives the main window through a conversion by its real controls: obtain a character database,
 * load a picture, convert, find the preview. WorkMode shows the progress, 1 after a database and 2
 * after a picture. A failed assertion leaves only the helper, so the calling test runs on.
 */
#include "support/road_steps.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "support/fixtures.h"
#include "support/progress_recorder.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/dialogs/message_box.h"

namespace zenbrio::test {

namespace {

// The key of the level-1 kanji alone: no group ticked.
const QString KanjiOnly = QStringLiteral("＊＊＊＊＊＊＊.dat");

}  // namespace

void adoptDatabase(FormMain& form, const QString& fixture) {
  // The copy neither creates the folder nor overwrites a file, so CharDataBase must exist without
  // this key in it.
  QFile::copy(fixturePath(fixture), QStringLiteral("CharDataBase/") + KanjiOnly);
  BoxAnswerer answerer;
  control<QPushButton>(form, "CommandCharSet")->click();
  ASSERT_EQ(form.state().WorkMode, 1);
  ASSERT_EQ(form.state().DataBase.CharCount, 31);
}

void decideKanjiDatabase(FormMain& form) {
  BoxAnswerer answerer({AnswerYes});
  control<QPushButton>(form, "CommandCharSet")->click();
  ASSERT_EQ(form.state().WorkMode, 1);
  ASSERT_EQ(form.state().DataBase.CharCount, 2965);
}

void loadPicture(FormMain& form, const QString& fixture, const QString& target) {
  FileDialog::instance().setNextFileName(fixturePath(fixture));
  control<QAction>(form, "MnLoadPicture")->trigger();
  ASSERT_EQ(form.state().WorkMode, 2);
  control<QLineEdit>(form, "TextNumChar")->setText(target);
}

Conversion convert(FormMain& form) {
  Conversion seen;
  ProgressRecorder recorder;
  BoxAnswerer answerer;
  answerer.onBox = [&](const SeenBox&) {
    seen.mainEnabledAtBox = form.isEnabled();
    seen.progressOpenAtBox = visibleWindow("FormMessage") != nullptr;
  };
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    // Once true it stays true, so a single tick that finds both conditions met is enough to show.
    seen.mainEnabledWithProgress |= visibleWindow("FormMessage") && form.isEnabled();
  });
  watch.start(0);
  control<QPushButton>(form, "CommandConvert")->click();
  seen.boxes = answerer.seen();
  seen.progressTexts = recorder.texts;
  seen.progressCaptions = recorder.captions;
  return seen;
}

// The cast is unchecked: the name must be that of a PreviewWindow. Null stays null.
PreviewWindow* openPreview(const char* name) {
  return static_cast<PreviewWindow*>(visibleWindow(name));
}

}  // namespace zenbrio::test
