#include "ui/message_box.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace zenbrio {

namespace {

QMessageBox::Icon iconOf(int value) {
  switch (value) {
    case BoxWarning:
      return QMessageBox::Warning;
    case BoxInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// A box wraps its text at about 500 pixels, which breaks a long Japanese line between any two
// characters; a label at least as wide as its longest line keeps every given line whole, and the
// box grows to fit it.
void keepLinesWhole(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return;
  box.ensurePolished();
  label->ensurePolished();
  label->setWordWrap(false);
  label->setMinimumWidth(label->sizeHint().width());
}

}  // namespace

int showMessageBox(QWidget* parent, const QString& text, int value, const QString& title) {
  QMessageBox box(parent);
  box.setWindowTitle(title);
  box.setTextFormat(Qt::PlainText);
  box.setText(QString(text).replace(CrLf, QStringLiteral("\n")));
  box.setIcon(iconOf(value));
  keepLinesWhole(box);
  if (value == BoxYesNo) {
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    yes->setText(QStringLiteral("はい(&Y)"));
    box.addButton(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes ? AnswerYes : AnswerNo;
  }
  box.addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  box.exec();
  return AnswerOk;
}

}  // namespace zenbrio
