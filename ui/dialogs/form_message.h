#pragma once

#include <QWidget>
#include <memory>

class QLabel;

namespace zenbrio {

// The progress window of the long operations: a caption and one centred line of text, no
// buttons and no control box. Every operation gets a fresh window and uses it in this order:
// Load, setCaption, setMessage, showWindow, setMessage as often as needed, Unload.
class FormMessage : public QWidget {
  Q_OBJECT

 public:
  // Creates the window with its laid-out properties, hidden.
  static std::unique_ptr<FormMessage> Load();
  // Closes and destroys the window.
  static void Unload(std::unique_ptr<FormMessage>& form);

  void setCaption(const QString& caption);
  void setMessage(const QString& text);
  QString message() const;
  // Not modal: the caller goes on at once and lets events run to repaint the text.
  void showWindow();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  FormMessage();
  QLabel* LabelMessage;
  bool unloading_ = false;
};

}  // namespace zenbrio
