// Picture intake and the character grid of the main window: the open command, drops on the
// window, LoadPictureFile, the characters-per-line box and CalcCharArea.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <utility>
#include <vector>

#include "core/grid/char_grid.h"
#include "core/picture/picture_intake.h"
#include "front/picture_labels.h"
#include "platform/picture/picture_decoder.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/dialogs/message_box.h"
#include "ui/main_window/file_drops.h"
#include "ui/main_window/form_main.h"
#include "ui/main_window/window_rules.h"
#include "ui/preview/live_animation.h"
#include "ui/widgets/rectangle_shape.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/twips_layout.h"

namespace zenbrio {

namespace {

// The first entry is chosen when the dialog opens; the last two follow the three of old.
const QString PictureFilter = QStringLiteral(
    "BMPﾌｧｲﾙ(*.bmp)|*.bmp|JPEGﾌｧｲﾙ(*.jpg)|*.jpg|GIFﾌｧｲﾙ(*.gif)|*.gif|"
    "PNG (*.png)|*.png|"
    "すべての画像 (*.bmp *.jpg *.jpeg *.gif *.png)|*.bmp;*.jpg;*.jpeg;*.gif;*.png|");

QString text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// Both strings are read as UTF-8, so the literals passed here must be in that encoding.
void warn(QWidget* parent, const char* message, const char* title) {
  showMessageBox(parent, QString::fromUtf8(message), BoxWarning, QString::fromUtf8(title));
}

std::vector<std::string> utf8Paths(const QStringList& paths) {
  std::vector<std::string> files;
  for (const QString& path : paths) files.push_back(path.toStdString());
  return files;
}

}  // namespace

// Runs after the window's widgets exist: it needs the actions, the text box and the central
// widget, and the loop below reaches just the children present at the time of the call.
void FormMain::connectPictureIntake() {
  connect(MnLoadPicture, &QAction::triggered, this, &FormMain::MnLoadPicture_Click);
  connect(TextNumChar, &QLineEdit::textChanged, this, &FormMain::TextNumChar_Change);
  // The window's own surface, the thumbnail and the background square with it, takes dropped
  // files; the frames, the buttons and everything in the frames take none.
  new FileDropArea(centralWidget(),
                   [this](const QStringList& paths) { FormMain_OLEDragDrop(paths); });
  // A line edit accepts drops by default, so without this a drop on the box would go to the box
  // and not to the window.
  TextNumChar->setAcceptDrops(false);
  for (QWidget* widget : centralWidget()->findChildren<QWidget*>())
    if (qobject_cast<QGroupBox*>(widget) || qobject_cast<QAbstractButton*>(widget))
      refuseDrops(widget);
}

void FormMain::MnLoadPicture_Click() {
  const QString path = FileDialog::instance().getOpenFileName(this, PictureFilter);
  if (!path.isEmpty()) LoadPictureFile(path);
}

void FormMain::FormMain_OLEDragDrop(const QStringList& paths) {
  switch (judgeDrop(state_.WorkMode, utf8Paths(paths))) {
    case DropVerdict::WrongMode:
      warn(this, "文字種類決定後でないと、画像をドラッグできません", "モード確認");
      return;
    case DropVerdict::NotOneFile:
      warn(this, "複数のファイルをドラッグできません", "ドラッグファイル数確認");
      return;
    case DropVerdict::NotPicture:
      warn(this, "画像ファイルではありません", "ファイル確認");
      return;
    case DropVerdict::Video: {
      const RefusalMessage message = refusalMessage(PictureRefusal::Video);
      warn(this, message.text, message.title);
      return;
    }
    case DropVerdict::Load:
      LoadPictureFile(paths.front());
      return;
  }
}

void FormMain::openWhenDecided(const QString& path) {
  pictureOnDecision_ = path;
  if (state_.WorkMode == 1) openPictureOnDecision();
}

// Once the handler that decided the character set has ended, and its boxes with it.
void FormMain::openPictureOnDecision() {
  if (pictureOnDecision_.isEmpty()) return;
  QTimer::singleShot(0, this, [this, path = std::exchange(pictureOnDecision_, QString())] {
    if (state_.WorkMode == 1) LoadPictureFile(path);
  });
}

bool FormMain::LoadPictureFile(const QString& path) {
  PictureFile file = readPictureFile(path);
  if (file.refusal != PictureRefusal::None) {
    const RefusalMessage message = refusalMessage(file.refusal);
    warn(this, message.text, message.title);
    return false;
  }
  if (!pictureFits(file.picture)) return false;
  state_.PictureName = pictureName(path.toStdString());
  loadedPicture_ = std::move(file.picture);
  loadedAnimation_ = isAnimation(path) ? path : QString();
  showThumbnail();
  showPictureSize();
  TextNumChar->setText(QStringLiteral("10"));
  setCaption(LabelNumLine, QStringLiteral("行　数：　**　行"));
  // Judged again even when the box already held 10: the new grid may have no line.
  TextNumChar_Change();
  state_.WorkMode = 2;
  DispMode();
  return true;
}

bool FormMain::pictureFits(const QImage& picture) {
  const PictureFit fit = judgePicture(picture.width(), picture.height());
  if (fit == PictureFit::Usable) return true;
  warn(this, pictureFitText(fit), "画像サイズ確認");
  return false;
}

void FormMain::showThumbnail() {
  const TwipsSize size =
      fitThumbnail(state_.ImageSide, loadedPicture_.width(), loadedPicture_.height());
  // Kept in twips for CalcCharArea, so that the marked area is worked out from this size and not
  // from the label's pixels.
  thumbnailWidth_ = size.width;
  thumbnailHeight_ = size.height;
  Image1->resize(twipsToPixels(size.width), twipsToPixels(size.height));
  // Scaled once here, smoothly, rather than by the label at every repaint.
  const QSize shown = Image1->contentsRect().size();
  // The scaling ignores the ratio because the rectangle already has its shape from fitThumbnail.
  // If no room is left inside the label, it gets an empty pixmap, which also removes the last
  // picture.
  Image1->setPixmap(shown.isEmpty() ? QPixmap()
                                    : QPixmap::fromImage(loadedPicture_.scaled(
                                          shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void FormMain::showPictureSize() {
  setCaption(LabelWidth, text(pictureWidthLabel(loadedPicture_.width())));
  setCaption(LabelHeight, text(pictureHeightLabel(loadedPicture_.height())));
}

void FormMain::TextNumChar_Change() {
  const bool valid = isValidTarget(targetOf(TextNumChar->text().toStdString()),
                                   loadedPicture_.width(), loadedPicture_.height());
  setTextColour(TextNumChar, valid ? QColor(0, 0, 0) : QColor(255, 0, 0));
  if (valid) CalcCharArea();
  // A grid without a line would give an empty text: nothing to convert.
  CommandConvert->setEnabled(valid && state_.Grid.NumLine > 0);
}

void FormMain::CalcCharArea() {
  const int width = loadedPicture_.width();
  const int height = loadedPicture_.height();
  const double target = targetOf(TextNumChar->text().toStdString());
  const auto grid = charGridFor(target, width, height);
  // Targets are checked before they get here; a grid that does not fit leaves the last one.
  if (!grid) return;
  state_.Grid = *grid;
  gridTarget_ = static_cast<int>(target);
  const GridLabels labels = gridLabels(*grid);
  setCaption(LabelNumChar, text(labels.numChar));
  setCaption(LabelNumLine, text(labels.numLine));
  setCaption(LabelUseWidth, text(labels.useWidth));
  setCaption(LabelUseHeight, text(labels.useHeight));
  const TwipsSize area =
      markedArea(*grid, width, height, {.width = thumbnailWidth_, .height = thumbnailHeight_});
  ShapeArea->resize(twipsToPixels(area.width), twipsToPixels(area.height));
  followLive();
}

}  // namespace zenbrio
