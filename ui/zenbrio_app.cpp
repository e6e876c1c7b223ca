#include "ui/zenbrio_app.h"

#include <QApplication>

#include "platform/font_substitution.h"
#include "platform/picture_decoder.h"
#include "ui/form_main.h"

namespace zenbrio {

void installDesktopLook() {
  // The classic style draws a frame's caption on its border line, as the windows were designed.
  QApplication::setStyle(QStringLiteral("Windows"));
  installFontSubstitutions();
}

int runMainWindow() {
  FormMain form;
  if (!form.Load()) return 1;
  return QApplication::exec();
}

int runZenbrio(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zenbrio"));
  setUpPictureDecoding();
  installDesktopLook();
  return runMainWindow();
}

}  // namespace zenbrio
