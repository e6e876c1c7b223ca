#include "support/road_steps.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "support/progress_recorder.h"
#include "ui/file_dialog.h"

namespace zenbrio::test {

namespace {

const QString Fixtures = QStringLiteral(ZENBRIO_FIXTURES);
// The key of the level-1 kanji alone: no group ticked.
const QString KanjiOnly = QStringLiteral("＊＊＊＊＊＊＊.dat");

bool progressOpen() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QLatin1String("FormMessage") && window->isVisible()) return true;
  return false;
}

}  // namespace

void adoptDatabase(FormMain& form, const QString& fixture) {
  QFile::copy(Fixtures + "/" + fixture, QStringLiteral("CharDataBase/") + KanjiOnly);
  BoxAnswerer answerer;
  form.findChild<QPushButton*>("CommandCharSet")->click();
  ASSERT_EQ(form.state().WorkMode, 1);
  ASSERT_EQ(form.state().CharCount, 31);
}

void decideKanjiDatabase(FormMain& form) {
  BoxAnswerer answerer({6});
  form.findChild<QPushButton*>("CommandCharSet")->click();
  ASSERT_EQ(form.state().WorkMode, 1);
  ASSERT_EQ(form.state().CharCount, 2965);
}

void loadPicture(FormMain& form, const QString& fixture, const QString& target) {
  FileDialog::instance().setNextFileName(Fixtures + "/" + fixture);
  form.findChild<QAction*>("MnLoadPicture")->trigger();
  ASSERT_EQ(form.state().WorkMode, 2);
  form.findChild<QLineEdit*>("TextNumChar")->setText(target);
}

Conversion convert(FormMain& form) {
  Conversion seen;
  ProgressRecorder recorder;
  BoxAnswerer answerer;
  answerer.onBox = [&](const SeenBox&) {
    seen.mainEnabledAtBox = form.isEnabled();
    seen.progressOpenAtBox = progressOpen();
  };
  form.findChild<QPushButton*>("CommandConvert")->click();
  seen.boxes = answerer.seen();
  seen.progressTexts = recorder.texts;
  seen.progressCaptions = recorder.captions;
  return seen;
}

PreviewWindow* openPreview(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QLatin1String(name) && window->isVisible())
      return static_cast<PreviewWindow*>(window);
  return nullptr;
}

}  // namespace zenbrio::test
