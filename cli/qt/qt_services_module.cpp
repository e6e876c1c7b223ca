// The module of zenbrio-convert that holds everything it needs Qt for.
#include "cli/qt/glyph_measure.h"
#include "cli/qt_services.h"
#include "platform/qt_message_lines.h"

namespace zenbrio::cli {

namespace {

void routeMessages(void (*tellLine)(const std::string& text)) {
  routeQtMessages(tellLine, QtCriticalMsg);
}

const QtServices Services = {.routeMessages = routeMessages,
                             .buildDataBase = buildDataBase,
                             .measureLayouts = measureLayouts,
                             .measureDataBase = measureDataBase};

}  // namespace

}  // namespace zenbrio::cli

const zenbrio::cli::QtServices* zenbrioConvertQtServices() {
  return &zenbrio::cli::Services;
}
