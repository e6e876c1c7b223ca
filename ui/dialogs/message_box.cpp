#include "ui/dialogs/message_box.h"

#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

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

// The widest a box may grow on its screen: beyond it Qt caps the box and wraps its text anywhere.
int widestBox(const QMessageBox& box) {
  const int screen = box.screen() ? box.screen()->availableGeometry().width() : 1024;
  return screen <= 1024 ? screen : std::min(screen - 480, 1000);
}

// A box wraps its text at about 500 pixels, which breaks a long Japanese line between any two
// characters; a label at least as wide as its longest line keeps every given line whole, and the
// box grows to fit it. Only a line wider than the screen allows is still wrapped, not cut off.
void keepLinesWhole(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label || !box.layout()) return;
  box.ensurePolished();
  label->ensurePolished();
  label->setWordWrap(false);
  const int whole = label->sizeHint().width();
  label->setMinimumWidth(whole);
  const int besideLabel = box.layout()->totalMinimumSize().width() - whole;
  label->setMinimumWidth(std::min(whole, widestBox(box) - besideLabel));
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
