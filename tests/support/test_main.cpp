// Every test process starts in a fresh temporary folder of its own, on the offscreen platform
// unless a display is asked for, with the look of the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "ui/zenbrio_app.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  zenbrio::installDesktopLook();
  QTemporaryDir folder;
  if (!folder.isValid() || !QDir::setCurrent(folder.path())) return 2;
  const int result = RUN_ALL_TESTS();
  QDir::setCurrent(QDir::tempPath());
  return result;
}
