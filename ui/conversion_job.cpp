/*
 * Turns the picture into text and a file in one blocking call: the cells' darkness is measured,
 * its range adjusted by the brightness, the cells are mapped to text, and the text is encoded and
 * written. The steps pass their results on through the working state, so their order is fixed.
 * Events are run by hand on the way, or the progress window could not repaint.
 */
#include "ui/conversion_job.h"

#include <QCoreApplication>
#include <QWidget>

#include "core/darkness.h"
#include "core/mapping.h"
#include "core/number_forms.h"
#include "core/result_file.h"
#include "core/whole_file.h"
#include "core/working_folders.h"
#include "platform/iconv_code_page_932.h"
#include "platform/picture_decoder.h"
#include "ui/captions.h"
#include "ui/form_message.h"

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
  // The qualified name reaches the free function; a plain call would find this method again and
  // recurse without end.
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

void convertCells(WorkingState& state, const QImage& picture, int brightness,
                  ConversionRandom& random, FormMessage& progress) {
  LineProgress lines(progress);
  state.Darkness = measureDarkness(pixelViewOf(picture), state.Grid, lines);
  progress.setMessage(QStringLiteral("データを保存しています"));
  // The new message is painted only when events run, so it has to happen before the mapping keeps
  // the thread busy.
  letEventsRun();
  const DarknessRange range = applyBrightness(measuredRange(state.Darkness), brightness);
  state.Text = mapCells(state.Darkness, range, state.DataBase, [&random] { return random.draw(); });
}

SavedResult saveResult(const WorkingState& state) {
  SavedResult result;
  const std::string name = resultName(state.PictureName);
  const std::string path = resultsFolder(state.BasePath) + "/" + name;
  result.name = QString::fromStdString(name);
  result.path = QString::fromStdString(path);
  const std::optional<std::string> bytes = resultFileBytes(state.Text, codePage932());
  // Text that cannot be encoded gives no bytes: no file is written and `written` is false, while
  // name and path are already filled in for reporting the failure.
  result.written = bytes && writeWholeFile(path, *bytes);
  return result;
}

}  // namespace

SavedResult convertToResultFile(WorkingState& state, const QImage& picture, int brightness,
                                ConversionRandom& random, QWidget& mainWindow) {
  std::unique_ptr<FormMessage> progress = showProgress();
  mainWindow.setEnabled(false);
  letEventsRun();
  convertCells(state, picture, brightness, random, *progress);
  const SavedResult result = saveResult(state);
  FormMessage::Unload(progress);
  return result;
}

}  // namespace zenbrio
