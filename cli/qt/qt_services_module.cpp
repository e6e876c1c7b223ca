// The module of zenbrio-convert that holds everything it needs Qt for.
#include <QImage>
#include <QString>

#include "cli/picture_refusal.h"
#include "cli/qt/glyph_measure.h"
#include "cli/qt_services.h"
#include "platform/picture_decoder.h"

namespace zenbrio::cli {

namespace {

class NoProgress final : public DarknessProgress {
 public:
  void lineStarted(int) override {}
  void letEventsRun() override {}
};

PictureDarkness measurePicture(const std::string& path, int target) {
  const QImage picture = decodePicture(QString::fromStdString(path));
  if (picture.isNull()) return {{}, CannotRead};
  if (auto refusal = sizeRefusal(picture.width(), picture.height(), target)) return {{}, *refusal};
  NoProgress progress;
  const CharGrid grid = *charGridFor(target, picture.width(), picture.height());
  return {measureDarkness(pixelViewOf(picture), grid, progress), {}};
}

const QtServices Services = {measurePicture, buildDataBase};

}  // namespace

}  // namespace zenbrio::cli

const zenbrio::cli::QtServices* zenbrioConvertQtServices() {
  return &zenbrio::cli::Services;
}
