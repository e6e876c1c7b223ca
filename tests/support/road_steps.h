#pragma once

// The steps of the road that the conversion tests take, through the real controls.
#include <QString>
#include <QStringList>
#include <vector>

#include "support/box_answerer.h"
#include "support/main_window.h"
#include "ui/main_window/form_main.h"
#include "ui/preview/form_preview.h"

namespace zenbrio::test {

// Adopts a hand-written database fixture of 31 characters as the level-1 kanji database,
// through "文字種類決定".
void adoptDatabase(FormMain& form, const QString& fixture);

// Builds the level-1 kanji database through "文字種類決定", or loads it when an earlier run of
// the same folder built it.
void decideKanjiDatabase(FormMain& form);

// Loads a fixture picture through the menu and sets the target characters per line.
void loadPicture(FormMain& form, const QString& fixture, const QString& target);

// What one click of "変換実行" showed.
struct Conversion {
  std::vector<SeenBox> boxes;
  QStringList progressTexts;
  QStringList progressCaptions;
  bool mainEnabledWithProgress = false;
  bool mainEnabledAtBox = true;
  bool progressOpenAtBox = true;
};

Conversion convert(FormMain& form);

// The visible preview window of that name, if any.
PreviewWindow* openPreview(const char* name);

}  // namespace zenbrio::test
