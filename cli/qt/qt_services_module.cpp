// The module of zenbrio-convert that holds everything it needs Qt for.
#include <QImage>
#include <QString>

#include "cli/picture_fit.h"
#include "cli/qt/glyph_measure.h"
#include "cli/qt_services.h"
#include "platform/picture/picture_decoder.h"
#include "platform/qt_message_lines.h"

namespace zenbrio::cli {

namespace {

void routeMessages(void (*tellLine)(const std::string& text)) {
  routeQtMessages(tellLine, QtCriticalMsg);
}

std::optional<std::string> usePicture(const std::string& path, int target, const PictureUse& use) {
  const PictureFile file = readPictureFile(QString::fromStdString(path));
  if (file.refusal != PictureRefusal::None) return refusalText(file.refusal);
  const QImage& picture = file.picture;
  if (auto refusal = fitRefusal(picture.width(), picture.height(), target)) return refusal;
  use(pixelViewOf(picture), *charGridFor(target, picture.width(), picture.height()));
  return {};
}

const QtServices Services = {routeMessages, usePicture, buildDataBase, measureLayouts};

}  // namespace

}  // namespace zenbrio::cli

const zenbrio::cli::QtServices* zenbrioConvertQtServices() {
  return &zenbrio::cli::Services;
}
