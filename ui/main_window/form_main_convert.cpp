// The click of "変換実行": the picture becomes text, is saved in Results, and is shown on an A4
// page in the preview of the grid's orientation.
#include <QScrollBar>
#include <memory>
#include <utility>

#include "platform/conversion_threads.h"
#include "platform/glyphs/glyph_layout_meter.h"
#include "ui/dialogs/message_box.h"
#include "ui/main_window/conversion_job.h"
#include "ui/main_window/form_main.h"
#include "ui/preview/form_preview.h"
#include "ui/widgets/disabled_while.h"

namespace zenbrio {

namespace {

void tellSaved(QWidget* parent, const SavedResult& result) {
  if (result.written)
    showMessageBox(parent, result.name + QStringLiteral("の作成が完了しました"), BoxOk,
                   QStringLiteral("作成完了"));
  else
    showMessageBox(parent, QStringLiteral("変換結果ファイルを保存できません") + CrLf + result.path,
                   BoxWarning, QStringLiteral("保存エラー"));
}

}  // namespace

// What the menus and the controls ask of a conversion.
ConversionRequest FormMain::conversionRequest() {
  ConversionRequest request;
  request.dataBase = &state_.DataBase;
  request.brightness = HScrollBright->value();
  request.draw = [this] { return random_.draw(); };
  request.threads = conversionThreadSetting();
  request.invert = MnInvert->isChecked();
  // For the preview's web page, which shows the text in the picture's colours.
  request.colours = true;
  // Its ink and paper too, for the characters the way chose: the result file is the same text
  // with colours or without.
  request.colourPairs = true;
  request.colourFit.chooseCharacters = false;
  request.layouts = &glyphLayouts();
  if (MnFitShape->isChecked()) request.fit = Fit::Shape;
  return request;
}

void FormMain::CommandConvert_Click() {
  ConversionRequest request = conversionRequest();
  std::shared_ptr<PreviewContent> content;
  {
    const DisabledWhile converting(*this);
    ConversionResult result = convertToResultFile(loadedPicture_, state_.Grid, std::move(request),
                                                  {state_.BasePath, state_.PictureName});
    state_.Darkness = std::move(result.darkness);
    state_.Text = std::move(result.text);
    tellSaved(this, result.saved);
    content = std::make_shared<PreviewContent>(
        PreviewContent{state_.Text, result.saved.path, state_.PictureName,
                       std::move(result.colours), MnInvert->isChecked(), std::move(result.pairs)});
  }
  // The text is in memory even when it could not be saved, so it is shown all the same.
  showPreview(std::move(content));
}

const GlyphLayouts& FormMain::glyphLayouts() {
  if (!glyphLayouts_ || glyphLayouts_->characters() != state_.DataBase.CharList)
    glyphLayouts_ = keptGlyphLayouts(state_.DataBase, dataBaseFile_, [this] {
      return std::optional(measureGlyphLayoutsToKeep(state_.DataBase));
    });
  return *glyphLayouts_;
}

void FormMain::showPreview(std::shared_ptr<const PreviewContent> content) {
  // A preview of the other orientation keeps its drawing, and draws this text at its next size.
  landscapePreview_.offer(content);
  portraitPreview_.offer(content);
  if (state_.Grid.NumChar < state_.Grid.NumLine)
    portraitPreview_.reload([&] { return new FormPreView2(content); });
  else
    landscapePreview_.reload([&] { return new FormPreView(content); });
}

}  // namespace zenbrio
