#pragma once

#include <QPointer>
#include <QWidget>

namespace zenbrio {

// Keeps a window disabled for as long as the guard lives and enables it again at its end,
// unless the window has gone meanwhile.
class DisabledWhile {
 public:
  explicit DisabledWhile(QWidget& window) : window_(&window) { window.setEnabled(false); }
  ~DisabledWhile() {
    if (window_) window_->setEnabled(true);
  }
  DisabledWhile(const DisabledWhile&) = delete;
  DisabledWhile& operator=(const DisabledWhile&) = delete;

 private:
  QPointer<QWidget> window_;
};

}  // namespace zenbrio
