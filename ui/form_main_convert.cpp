// The click of "変換実行": the picture becomes text, is saved in Results, and is shown on an A4
// page in the preview of the grid's orientation.
#include <QScrollBar>
#include <utility>

#include "core/page_layout.h"
#include "platform/font_substitution.h"
#include "ui/conversion_job.h"
#include "ui/disabled_while.h"
#include "ui/form_main.h"
#include "ui/form_preview.h"
#include "ui/message_box.h"
#include "ui/page_surface.h"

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

void FormMain::CommandConvert_Click() {
  {
    const DisabledWhile converting(*this);
    ConversionResult result =
        convertToResultFile(state_, PictureLoad, HScrollBright->value(), random_);
    state_.Darkness = std::move(result.darkness);
    state_.Text = std::move(result.text);
    tellSaved(this, result.saved);
  }
  // The text is in memory even when it could not be saved, so it is shown all the same.
  showPreview();
}

void FormMain::showPreview() {
  if (state_.Grid.NumChar < state_.Grid.NumLine)
    portraitPreview_.reload([this] { return new FormPreView2(*this); });
  else
    landscapePreview_.reload([this] { return new FormPreView(*this); });
}

void FormMain::DrawText(PageSurface& surface, double f) {
  surface.clear();
  surface.setFontName(MsGothicIdeographic);
  const PageLayout page = pageLayout(surface.widthTwips(), surface.heightTwips(),
                                     state_.Grid.NumChar, state_.Grid.NumLine, f);
  if (page.empty()) return;
  surface.setFontSize(page.fontPoints);
  for (int i = 0; i < page.lines; ++i) {
    surface.setCurrentY(page.y(i));
    for (int j = 0; j < page.chars; ++j) {
      surface.setCurrentX(page.x(j));
      surface.drawText(QString::fromStdString(state_.Text.value(i, j)));
    }
  }
}

}  // namespace zenbrio
