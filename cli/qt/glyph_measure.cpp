/*
 * Draws characters with Qt to measure their ink or keep their layouts, even where there is no
 * display. Each public function first has the Qt application and fonts set up, then draws; an
 * application started for it ends when it returns.
 */
#include "cli/qt/glyph_measure.h"

#include <QGuiApplication>
#include <memory>

#include "platform/glyphs/font_substitution.h"
#include "platform/glyphs/glyph_ink.h"
#include "platform/glyphs/glyph_layout_meter.h"
#include "platform/iconv_code_page_932.h"

namespace zenbrio::cli {

namespace {

bool hasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A Qt application for the drawing when none runs yet, with the glyph font in place.
std::unique_ptr<QGuiApplication> startDrawing() {
  std::unique_ptr<QGuiApplication> application;
  if (!QGuiApplication::instance()) {
    // A platform named in the environment is kept. The choice must come before the application is
    // constructed, as Qt reads it then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !hasDisplay())
      qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application holds on to its arguments.
    static int argc = 1;
    static char name[] = "zenbrio-convert";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QGuiApplication>(argc, argv);
  }
  installFontSubstitutions();
  return application;
}

}  // namespace

CharDataBase buildDataBase(const GroupChecks& checks) {
  // Declared before the canvas, so destroyed after it. It is null when an application was running
  // already, which is then left alone.
  const std::unique_ptr<QGuiApplication> application = startDrawing();
  GlyphCanvas canvas;
  return measureInk(formCharList(checks, codePage932()), canvas, [](int) {});
}

CharDataBase measureDataBase(const CharDataBase& listed) {
  const std::unique_ptr<QGuiApplication> application = startDrawing();
  GlyphCanvas canvas;
  return measureInk(listed, canvas, [](int) {});
}

MeasuredLayouts measureLayouts(const CharDataBase& dataBase) {
  const std::unique_ptr<QGuiApplication> application = startDrawing();
  return measureGlyphLayoutsToKeep(dataBase);
}

}  // namespace zenbrio::cli
