/*
 * Runs one conversion from picture to saved text behind a progress window. The window is shown
 * first, LineProgress carries the conversion's reports to it, and the text is saved before it is
 * unloaded. Events are run by hand along the way so that the window can repaint.
 */
#include "ui/main_window/conversion_job.h"

#include <QCoreApplication>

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

// Shows the line being measured in the progress window, then that the text is being saved.
class LineProgress final : public DarknessProgress {
 public:
  explicit LineProgress(FormMessage& form) : form_(form) {}
  void lineStarted(int line) override {
    // Lines are counted from 0 in the conversion and from 1 for the user.
    form_.setProgress(QString::fromStdString(signPlace(line + 1)) +
                      QStringLiteral("行目のデータを作成しています"));
  }
  // The qualified name reaches the free function; without it the method would call itself
  // endlessly.
  void letEventsRun() override { zenbrio::letEventsRun(); }
  void darknessMeasured() override {
    // Set with setMessage, not setProgress, which may hold a text back for a frame; the events run
    // next paint it before the saving starts.
    form_.setMessage(QStringLiteral("データを保存しています"));
    zenbrio::letEventsRun();
  }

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

SavedResult saveResult(const CellText& text, const ResultPlace& place) {
  SavedResult result;
  const std::string name = resultName(place.pictureName);
  const std::string path = resultsFolder(place.basePath) + "/" + name;
  result.name = QString::fromStdString(name);
  // Name and path are filled in before anything can fail, so the caller can name the file even
  // when it was not written.
  result.path = QString::fromStdString(path);
  const std::optional<std::string> bytes = resultFileBytes(text, codePage932());
  // When the text yields no bytes, no file is touched and the result counts as not written.
  result.written = bytes && writeWholeFile(path, *bytes);
  return result;
}

}  // namespace

ConversionResult convertToResultFile(const QImage& picture, const CharGrid& grid,
                                     ConversionRequest request, const ResultPlace& place) {
  std::unique_ptr<FormMessage> progress = showProgress();
  // Gives the new window a chance to appear before the conversion begins.
  letEventsRun();
  LineProgress lines(*progress);
  // Replaces any progress the caller had set, in this function's own copy of the request; the
  // pointer is good only while `lines` lives, which covers the call to convert.
  request.progress = &lines;
  ConversionResult result{.conversion = convert(pixelViewOf(picture), grid, request)};
  result.saved = saveResult(result.conversion.text, place);
  FormMessage::Unload(progress);
  return result;
}

}  // namespace zenbrio
