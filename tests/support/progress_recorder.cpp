/*
 * Samples the visible progress windows on each timer tick and notes a text only when it differs
 * from the last one noted: A, A, B, A is kept as A, B, A.
 */
#include "progress_recorder.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace zenbrio::test {

ProgressRecorder::ProgressRecorder() {
  connect(&timer_, &QTimer::timeout, this, &ProgressRecorder::poll);
  timer_.start(0);
}

void ProgressRecorder::poll() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() != QLatin1String("FormMessage") || !window->isVisible()) continue;
    // The old pointer is only compared, so it may outlive its window.
    if (window != last_) {
      last_ = window;
      ++windowsSeen;
    }
    auto* label = window->findChild<QLabel*>(QStringLiteral("LabelMessage"));
    if (label && (texts.isEmpty() || texts.last() != label->text())) texts << label->text();
    if (captions.isEmpty() || captions.last() != window->windowTitle())
      captions << window->windowTitle();
  }
}

}  // namespace zenbrio::test
