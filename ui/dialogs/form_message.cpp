#include "ui/dialogs/form_message.h"
#include "platform/glyphs/font_substitution.h"

#include <QCloseEvent>
#include <QLabel>

#include "ui/widgets/twips_layout.h"

namespace zenbrio {

FormMessage::FormMessage()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FormMessage"));
  setWindowTitle(QStringLiteral("!!!"));
  setFont(windowFont(MsPGothic, 12));
  setBackground(this, LightGreen);
  setClientSize(this, 8760, 720);
  LabelMessage = new QLabel(QStringLiteral("文字情報解析中（０％）"), this);
  LabelMessage->setObjectName(QStringLiteral("LabelMessage"));
  LabelMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  placeTwips(LabelMessage, 120, 240, 8535, 255);
}

std::unique_ptr<FormMessage> FormMessage::Load() {
  return std::unique_ptr<FormMessage>(new FormMessage());
}

void FormMessage::Unload(std::unique_ptr<FormMessage>& form) {
  if (!form) return;
  form->unloading_ = true;
  form->close();
  form.reset();
}

void FormMessage::setCaption(const QString& caption) {
  setWindowTitle(caption);
}

void FormMessage::setMessage(const QString& text) {
  LabelMessage->setText(text);
}

QString FormMessage::message() const {
  return LabelMessage->text();
}

void FormMessage::showWindow() {
  show();
}

void FormMessage::closeEvent(QCloseEvent* event) {
  // The operation that owns the window decides when it goes; a close from the keyboard does not.
  if (unloading_)
    event->accept();
  else
    event->ignore();
}

}  // namespace zenbrio
