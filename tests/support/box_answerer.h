#pragma once

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

namespace zenbrio::test {

// What a test saw of one message box.
struct SeenBox {
  QString text;  // line breaks as "\n"
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;    // button texts in the order of the box
  QString defaultButton;  // text of the default button
  std::vector<QMessageBox::StandardButton> standardButtons;
  int shownLines = 0;  // the lines the label shows the text on, at the box's width
};

// Answers the real message boxes that the code under test shows, in order, while the test
// waits in the code's own modal loops. Each answer is a box answer code of ui/message_box.h
// (AnswerOk, AnswerYes, AnswerNo); boxes beyond the given answers are answered with their default
// button. Every box seen must show each line of its text whole, on a line of its own.
class BoxAnswerer : public QObject {
 public:
  explicit BoxAnswerer(std::deque<int> answers = {});

  const std::vector<SeenBox>& seen() const { return seen_; }
  // Runs when a box appears, before it is answered (to look at the windows meanwhile).
  std::function<void(const SeenBox&)> onBox;
  // Off for a text made to be wider than the screen.
  bool expectWholeLines = true;

 private:
  void poll();
  QTimer timer_;
  std::deque<int> answers_;
  std::vector<SeenBox> seen_;
};

}  // namespace zenbrio::test
