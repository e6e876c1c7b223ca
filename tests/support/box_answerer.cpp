#include "box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include "ui/message_box.h"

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

}  // namespace

void BoxAnswerer::poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || box->property("zenbrioAnswered").toBool() || !box->isVisible()) return;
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
  seen_.push_back(seen);
  if (onBox) onBox(seen);
  QAbstractButton* press = box->defaultButton();
  if (!answers_.empty()) {
    press = box->button(buttonFor(answers_.front()));
    answers_.pop_front();
  }
  if (!press && !box->buttons().isEmpty()) press = box->buttons().first();
  if (press) press->click();
}

}  // namespace zenbrio::test
