/*
 * Polls every 5 ms for an active modal message box, records what it shows and clicks one of its
 * buttons, so that a test blocked in the box's own event loop can go on. Each new box takes one
 * answer from the front of the queue; its record is stored before the callback and the click.
 */
#include "box_answerer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "ui/dialogs/message_box.h"

namespace zenbrio::test {

BoxAnswerer::BoxAnswerer(std::deque<int> answers) : answers_(std::move(answers)) {
  connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::poll);
  timer_.start(5);
}

namespace {

QMessageBox::StandardButton buttonFor(int answer) {
  switch (answer) {
    case AnswerYes:
      return QMessageBox::Yes;
    case AnswerNo:
      return QMessageBox::No;
    case AnswerOk:
    default:
      return QMessageBox::Ok;
  }
}

// Lines of the label's text wrapped at the label's width: more than the text's own lines when a
// line is broken, or would be clipped for want of room.
int shownLineCount(const QMessageBox& box) {
  const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  // Zero matches no text, so a box without this label fails the whole-line check.
  if (!label) return 0;
  const int margin = label->margin();
  const QRect area = label->contentsRect().adjusted(margin, margin, -margin, -margin);
  const QFontMetrics metrics(label->font());
  // The height of 1 << 20 leaves room for the wrapped text; a used height of 50 at a line spacing
  // of 17 then rounds to 3 lines.
  const QRect used = metrics.boundingRect(QRect(area.x(), area.y(), area.width(), 1 << 20),
                                          Qt::AlignLeft | Qt::TextWordWrap, label->text());
  return qRound(static_cast<double>(used.height()) / metrics.lineSpacing());
}

}  // namespace

void BoxAnswerer::poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || box->property("zenbrioAnswered").toBool() || !box->isVisible()) return;
  // Marked first, so that a later tick that still finds this box open does not spend a second
  // answer on it.
  box->setProperty("zenbrioAnswered", true);
  SeenBox seen;
  seen.text = box->text();
  seen.title = box->windowTitle();
  seen.icon = box->icon();
  for (QAbstractButton* button : box->buttons()) {
    seen.buttons << button->text();
    seen.standardButtons.push_back(box->standardButton(button));
  }
  if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text();
  seen.shownLines = shownLineCount(*box);
  if (expectWholeLines) {
    EXPECT_EQ(seen.shownLines, seen.text.count(QLatin1Char('\n')) + 1)
        << "a line of this box is broken: " << seen.text.toStdString();
  }
  seen_.push_back(seen);
  if (onBox) onBox(seen);
  QAbstractButton* press = box->defaultButton();
  if (!answers_.empty()) {
    press = box->button(buttonFor(answers_.front()));
    answers_.pop_front();
  }
  // Reached when the box lacks the queued button, or has no default button and the queue is empty.
  if (!press && !box->buttons().isEmpty()) press = box->buttons().first();
  if (press) press->click();
}

}  // namespace zenbrio::test
