#pragma once

#include <QElapsedTimer>
#include <QTimer>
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
  // The text, painted the next time events run.
  void setMessage(const QString& text);
  // A step of fast progress: the text is set at once, but painted at most once a display frame.
  // Each paint waits for the display to take the last one, and steps a few milliseconds apart
  // would spend more time painting than working, for changes no eye can follow.
  void setProgress(const QString& text);
  QString message() const;
  // Not modal: the caller goes on at once and lets events run to repaint the text.
  void showWindow();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  FormMessage();
  void paintText();

  QLabel* LabelMessage;
  bool unloading_ = false;
  QElapsedTimer sincePaint_;
  QTimer heldText_;  // paints a held step's text once its frame has passed
};

}  // namespace zenbrio
