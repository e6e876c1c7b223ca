#include "ui/zenbrio_app.h"

#include <QApplication>
#include <QImageReader>

#include "platform/font_substitution.h"
#include "ui/form_main.h"

namespace zenbrio {

int runMainWindow() {
  FormMain form;
  if (!form.Load()) return 1;
  return QApplication::exec();
}

int runZenbrio(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zenbrio"));
  installFontSubstitutions();
  return runMainWindow();
}

}  // namespace zenbrio
