// The module of zenbrio-convert that holds everything it needs Qt for.
#include <QImage>
#include <QString>

#include "cli/picture_fit.h"
#include "cli/qt/glyph_measure.h"
#include "cli/qt_services.h"
#include "platform/picture/picture_decoder.h"

namespace zenbrio::cli {

namespace {

std::optional<std::string> usePicture(const std::string& path, const PictureTarget& wanted,
                                      const PictureUse& use) {
  static const bool setUp = (setUpPictureDecoding(), true);
  (void)setUp;
  const PictureFile file = readPictureFile(QString::fromStdString(path));
  if (file.refusal != PictureRefusal::None) return refusalMessage(file.refusal).text;
  const QImage& picture = file.picture;
  const int target = wanted.of(picture.width(), picture.height());
  if (auto refusal = fitRefusal(picture.width(), picture.height(), target)) return refusal;
  use(pixelViewOf(picture), *charGridFor(target, picture.width(), picture.height()));
  return {};
}

const QtServices Services = {usePicture, buildDataBase, measureLayouts};

}  // namespace

}  // namespace zenbrio::cli

const zenbrio::cli::QtServices* zenbrioConvertQtServices() {
  return &zenbrio::cli::Services;
}
