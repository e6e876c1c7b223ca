/*
 * Shows one line of progress text and limits how often fast steps are painted. Each paint restarts
 * a clock; a step arriving within 16 ms of it is stored in the label with updates off, and a
 * single-shot timer paints the text held by then. The timer can fire only while the caller lets
 * events run.
 */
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
  heldText_.setSingleShot(true);
  connect(&heldText_, &QTimer::timeout, this, &FormMessage::paintText);
}

std::unique_ptr<FormMessage> FormMessage::Load() {
  return std::unique_ptr<FormMessage>(new FormMessage());
}

void FormMessage::Unload(std::unique_ptr<FormMessage>& form) {
  if (!form) return;
  // Must be set before close(), since closeEvent refuses a close without it.
  form->unloading_ = true;
  form->close();
  form.reset();
}

void FormMessage::setCaption(const QString& caption) {
  setWindowTitle(caption);
}

void FormMessage::setMessage(const QString& text) {
  LabelMessage->setText(text);
  paintText();
}

void FormMessage::setProgress(const QString& text) {
  constexpr qint64 FrameMs = 16;
  // Before the first paint the clock is not valid; a whole frame is assumed, so the first step
  // shows at once.
  const qint64 since = sincePaint_.isValid() ? sincePaint_.elapsed() : FrameMs;
  if (since >= FrameMs) {
    setMessage(text);
    return;
  }
  LabelMessage->setUpdatesEnabled(false);
  LabelMessage->setText(text);
  // A running timer is left alone. A step 5 ms after a paint starts it for 11 ms; another at 9 ms
  // only replaces the text, which is then painted at 16 ms.
  if (!heldText_.isActive()) heldText_.start(static_cast<int>(FrameMs - since));
}

void FormMessage::paintText() {
  heldText_.stop();
  // A text set with updates on is painted already; enabling them again paints a held one.
  LabelMessage->setUpdatesEnabled(true);
  sincePaint_.start();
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
