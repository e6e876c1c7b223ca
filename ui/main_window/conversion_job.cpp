#include "ui/main_window/conversion_job.h"

#include <QCoreApplication>

#include "core/conversion/darkness.h"
#include "core/conversion/mapping.h"
#include "core/shape/shape_mapping.h"
#include "core/text/number_forms.h"
#include "core/text/result_file.h"
#include "core/working_folders.h"
#include "platform/files/whole_file.h"
#include "platform/iconv_code_page_932.h"
#include "platform/picture/picture_decoder.h"
#include "ui/captions.h"
#include "ui/dialogs/form_message.h"

namespace zenbrio {

namespace {

void letEventsRun() {
  QCoreApplication::processEvents();
}

// Shows the line being measured in the progress window.
class LineProgress final : public DarknessProgress {
 public:
  explicit LineProgress(FormMessage& form) : form_(form) {}
  void lineStarted(int line) override {
    form_.setMessage(QString::fromStdString(signPlace(line + 1)) +
                     QStringLiteral("行目のデータを作成しています"));
  }
  void letEventsRun() override { zenbrio::letEventsRun(); }

 private:
  FormMessage& form_;
};

std::unique_ptr<FormMessage> showProgress() {
  std::unique_ptr<FormMessage> form = FormMessage::Load();
  form->setCaption(QStringLiteral("文字データ作成中") + CaptionTail);
  form->setMessage(QString());
  form->showWindow();
  return form;
}

ConversionResult convertCells(const WorkingState& state, const QImage& picture, int brightness,
                              ConversionRandom& random, FormMessage& progress,
                              const GlyphLayouts* shapes) {
  LineProgress lines(progress);
  ConversionResult result;
  const PixelView pixels = pixelViewOf(picture);
  result.darkness = measureDarkness(pixels, state.Grid, lines);
  progress.setMessage(QStringLiteral("データを保存しています"));
  letEventsRun();
  const DarknessRange range = applyBrightness(measuredRange(result.darkness), brightness);
  if (shapes)
    result.text = mapCellsByShape(pixels, state.Grid, range, state.DataBase, *shapes);
  else
    result.text =
        mapCells(result.darkness, range, state.DataBase, [&random] { return random.draw(); });
  return result;
}

SavedResult saveResult(const CellText& text, const WorkingState& state) {
  SavedResult result;
  const std::string name = resultName(state.PictureName);
  const std::string path = resultsFolder(state.BasePath) + "/" + name;
  result.name = QString::fromStdString(name);
  result.path = QString::fromStdString(path);
  const std::optional<std::string> bytes = resultFileBytes(text, codePage932());
  result.written = bytes && writeWholeFile(path, *bytes);
  return result;
}

}  // namespace

ConversionResult convertToResultFile(const WorkingState& state, const QImage& picture,
                                     int brightness, ConversionRandom& random,
                                     const GlyphLayouts* shapes) {
  std::unique_ptr<FormMessage> progress = showProgress();
  letEventsRun();
  ConversionResult result = convertCells(state, picture, brightness, random, *progress, shapes);
  result.saved = saveResult(result.text, state);
  FormMessage::Unload(progress);
  return result;
}

}  // namespace zenbrio
