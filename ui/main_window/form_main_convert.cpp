// The click of "変換実行": the picture becomes text, is saved in Results, and is shown on an A4
// page in the preview of the grid's orientation.
#include <QScrollBar>
#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "core/conversion/conversion_settings.h"
#include "core/conversion/parallel_shares.h"
#include "core/conversion/text_colour_pairs.h"
#include "platform/conversion_threads.h"
#include "platform/glyphs/glyph_layout_meter.h"
#include "platform/picture/picture_decoder.h"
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
ConversionSettings FormMain::conversionSettings() {
  const bool byShape = MnFitShape->isChecked();
  return {
      .target = gridTarget_,
      .brightness = HScrollBright->value(),
      .fit = byShape ? Fit::Shape : Fit::Standard,
      .dataBase = &state_.DataBase,
      .layouts = byShape ? &glyphLayouts() : nullptr,
      .invert = MnInvert->isChecked(),
      // For the preview's web page, which shows the text in the picture's colours.
      .colours = true,
      // No ink and paper a cell: fitting them (and laying out the glyphs for it) took 変換実行
      // from about 30 to 140 ms at 12 megapixels, for the web page alone, which fits them
      // itself when it is saved (pairsFitter).
      .threads = conversionThreadSetting(),
  };
}

void FormMain::CommandConvert_Click() {
  auto made = makeRequest(conversionSettings());
  // The button is offered only once a database and a picture that holds a grid are loaded.
  auto* request = std::get_if<ConversionRequest>(&made);
  if (!request) return;
  request->draw = [this] { return random_.draw(); };
  std::shared_ptr<PreviewContent> content;
  {
    const DisabledWhile converting(*this);
    ConversionResult result = convertToResultFile(loadedPicture_, state_.Grid, std::move(*request),
                                                  {state_.BasePath, state_.PictureName});
    state_.Darkness = std::move(result.conversion.darkness);
    state_.Text = std::move(result.conversion.text);
    tellSaved(this, result.saved);
    content = std::make_shared<PreviewContent>(
        PreviewContent{.text = state_.Text,
                       .resultPath = result.saved.path,
                       .pictureName = state_.PictureName,
                       .colours = std::move(result.conversion.colours),
                       .lightOnDark = MnInvert->isChecked(),
                       .pairs = std::move(result.conversion.pairs),
                       .fitPairs = pairsFitter()});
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

std::function<std::optional<CellColourPairs>(const CellText&)> FormMain::pairsFitter() {
  const int threads = conversionThreadSetting();
  return [form = QPointer<FormMain>(this), picture = loadedPicture_, grid = state_.Grid,
          dataBase = sharedDataBase(),
          threads = threads > 0 ? std::min(threads, ConversionThreads) : ConversionThreads](
             const CellText& text) -> std::optional<CellColourPairs> {
    // The layouts are the window's, for its database of the moment: another one since has
    // other characters.
    if (!form || form->state_.DataBase.CharList != dataBase->CharList) return std::nullopt;
    try {
      const PairRequest request(form->glyphLayouts(), {.chooseCharacters = false});
      return textColourPairs(pixelViewOf(picture), grid, text, *dataBase, request, threads);
    } catch (const std::bad_alloc&) {
      return std::nullopt;
    }
  };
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
