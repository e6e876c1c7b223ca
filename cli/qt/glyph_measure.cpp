#include "cli/qt/glyph_measure.h"

#include <QGuiApplication>
#include <cstdio>

#include "platform/font_substitution.h"
#include "platform/glyph_ink.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio::cli {

namespace {

// Qt's notes on its own set-up (a missing runtime folder and the like) are no business of the
// command's user; only its errors are shown.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "zenbrio-convert: %s\n", qPrintable(message));
}

bool hasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

CharDataBase measured(const GroupChecks& checks) {
  installFontSubstitutions();
  GlyphCanvas canvas;
  return measureInk(formCharList(checks, codePage932()), canvas, [](int) {});
}

}  // namespace

CharDataBase buildDataBase(const GroupChecks& checks) {
  if (QGuiApplication::instance()) return measured(checks);
  qInstallMessageHandler(quietQt);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !hasDisplay())
    qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "zenbrio-convert";
  char* argv[] = {name, nullptr};
  const QGuiApplication application(argc, argv);
  return measured(checks);
}

}  // namespace zenbrio::cli
