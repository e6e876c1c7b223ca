#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace zenbrio::test {

// Records every distinct text and caption that a progress window shows while a long operation
// lets events run. Polls on a zero timer, which fires each time the operation pumps events.
class ProgressRecorder : public QObject {
 public:
  ProgressRecorder();

  QStringList texts;     // consecutive distinct texts of LabelMessage
  QStringList captions;  // consecutive distinct captions of the window
  int windowsSeen = 0;   // distinct progress windows seen

 private:
  void poll();
  QTimer timer_;
  const QObject* last_ = nullptr;
};

}  // namespace zenbrio::test
