#pragma once

#include <QCheckBox>
#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>

#include "ui/main_window/form_main.h"

namespace zenbrio::test {

// Starts the real main window in the current folder as a user would, past the welcome box of a
// first start (which is answered and not looked at here).
void startUp(FormMain& form);

// A widget of the main window by its object name, failing the test when it is missing.
template <typename Widget>
Widget* control(const QObject& form, const char* name) {
  Widget* widget = form.findChild<Widget*>(QString::fromLatin1(name));
  if (!widget) throw std::runtime_error(std::string("no control ") + name);
  return widget;
}

// The character group box CheckChar<k> of the main window.
QCheckBox* checkChar(const QObject& form, int k);

// The visible top-level window of that object name, or null.
QWidget* visibleWindow(const char* name);

}  // namespace zenbrio::test
