// The main window's side of the live preview: the menu "表示", and the settings of the moment
// handed to the live window at every change the page follows.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>

#include "core/conversion/conversion_settings.h"
#include "core/text/result_file.h"
#include "core/working_folders.h"
#include "ui/main_window/beside_window.h"
#include "ui/main_window/form_main.h"
#include "ui/preview/form_live_preview.h"
#include "ui/preview/live_page.h"

namespace zenbrio {

void FormMain::buildViewMenu() {
  QMenu* view = menuBar()->addMenu(QStringLiteral("表示"));
  view->setObjectName(QStringLiteral("MenuView"));
  MnLivePreview = view->addAction(QStringLiteral("ライブプレビュー"));
  MnLivePreview->setObjectName(QStringLiteral("MnLivePreview"));
  MnLivePreview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  connect(MnLivePreview, &QAction::triggered, this, &FormMain::MnLivePreview_Click);
  // Either choice of the way turns the other off, and both follow.
  connect(MnFitShape, &QAction::toggled, this, &FormMain::followLive);
  connect(MnInvert, &QAction::toggled, this, &FormMain::followLive);
}

void FormMain::MnLivePreview_Click() {
  if (!livePreview_) {
    livePreview_ = new FormLivePreview(makeLivePage);
    connect(livePreview_, &FormLivePreview::colourToggled, this, &FormMain::followLive);
    placeBeside(*livePreview_);
  }
  livePreview_->show();
  livePreview_->raise();
  livePreview_->activateWindow();
  followLive();
}

// Beside this window, where "目　標" and the bar stay in sight while the page follows them. A
// window not yet shown has no frame: it is taken to get one like this window's.
void FormMain::placeBeside(QWidget& window) {
  const QSize margins = frameGeometry().size() - geometry().size();
  const QScreen* screen = this->screen();
  if (!screen) return;
  const QRect frame =
      besideWindow(frameGeometry(), window.size() + margins, screen->availableGeometry());
  window.resize(frame.size() - margins);
  window.move(frame.topLeft());
}

void FormMain::followLive() {
  if (livePreview_ && !loadedPicture_.isNull()) livePreview_->follow(liveSettings());
}

std::shared_ptr<const CharDataBase> FormMain::sharedDataBase() {
  if (!liveDataBase_ || liveDataBase_->CharList != state_.DataBase.CharList ||
      liveDataBase_->CharDots != state_.DataBase.CharDots)
    liveDataBase_ = std::make_shared<const CharDataBase>(state_.DataBase);
  return liveDataBase_;
}

LiveSettings FormMain::liveSettings() {
  ConversionSettings conversion = conversionSettings();
  const bool colour = livePreview_ && livePreview_->colour();
  // The cells' ink and paper are fitted to the glyphs' layouts, in either fit.
  if (colour && !conversion.layouts) conversion.layouts = &glyphLayouts();
  if (conversion.layouts) {
    // Measured here, on the window's thread, where the glyphs are drawn.
    if (!liveLayouts_ || liveLayouts_->characters() != conversion.layouts->characters())
      liveLayouts_ = std::make_shared<const GlyphLayouts>(*conversion.layouts);
  }
  const bool withLayouts = conversion.layouts != nullptr;
  // The page's job points these at the copies it shares, never at the window's own.
  conversion.dataBase = nullptr;
  conversion.layouts = nullptr;
  return {
      .picture = loadedPicture_,
      .grid = state_.Grid,
      .conversion = conversion,
      .dataBase = sharedDataBase(),
      .layouts = withLayouts ? liveLayouts_ : nullptr,
      .resultPath = QString::fromStdString(resultsFolder(state_.BasePath) + "/" +
                                           resultName(state_.PictureName)),
      .pictureName = state_.PictureName,
      .animationPath = loadedAnimation_,
      .frames = nullptr,
      .colour = colour,
  };
}

}  // namespace zenbrio
