/*
 * Starts the main window for a test and finds widgets and windows by object name.
 */
#include "main_window.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "box_answerer.h"

namespace zenbrio::test {

void startUp(FormMain& form) {
  // Created before the load, which can block on a box until something answers it.
  BoxAnswerer answerer;
  ASSERT_TRUE(form.Load());
}

QCheckBox* checkChar(const QObject& form, int k) {
  return control<QCheckBox>(form, ("CheckChar" + std::to_string(k)).c_str());
}

QWidget* visibleWindow(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QLatin1String(name) && window->isVisible()) return window;
  return nullptr;
}

}  // namespace zenbrio::test
