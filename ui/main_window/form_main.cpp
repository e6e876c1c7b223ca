#include "ui/main_window/form_main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

#include "core/working_folders.h"
#include "platform/files/folders.h"
#include "ui/captions.h"
#include "ui/dialogs/message_box.h"
#include "ui/dialogs/start_up_error.h"
#include "ui/preview/form_live_preview.h"
#include "ui/widgets/rectangle_shape.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/twips_layout.h"
#include "zenbrio_version.h"

namespace zenbrio {

namespace {

// Top-left corner of the client area on the screen, in twips.
constexpr int ClientLeft = 360;
constexpr int ClientTop = 930;
constexpr int ClientWidth = 11790;
constexpr int ClientHeight = 8670;

// An entry of that name, folder or ordinary file, counts as present.
FolderMade workingFolder(const std::string& folder) {
  const FolderMade made = makeWorkingFolder(folder, Parents::MustExist);
  if (made == FolderMade::Failed) showFolderNotMade(QString::fromStdString(folder));
  return made;
}

}  // namespace

FormMain::FormMain() {
  buildLayout();
  connect(MnCharReSetting, &QAction::triggered, this, &FormMain::MnCharReSetting_Click);
  connect(MnEnd, &QAction::triggered, this, &FormMain::MnEnd_Click);
  connect(MnVersion, &QAction::triggered, this, &FormMain::MnVersion_Click);
  connect(HScrollBright, &QScrollBar::valueChanged, this, &FormMain::HScrollBright_Change);
  connectCharSetButtons();
  connectPictureIntake();
  connect(CommandConvert, &QPushButton::clicked, this, &FormMain::CommandConvert_Click);
  // The image frame's default button: Enter in the target box converts when it may.
  CommandConvert->setDefault(true);
  connect(TextNumChar, &QLineEdit::returnPressed, CommandConvert, &QPushButton::click);
}

FormMain::~FormMain() {
  delete livePreview_.data();
}

bool FormMain::Load() {
  state_.BasePath = QDir::currentPath().toStdString();
  if (!makeWorkingFolders()) return false;
  state_.ImageSide = static_cast<int16_t>(std::nearbyint(Image1->width() * TwipsPerPixel));
  placeWindow();
  show();
  state_.WorkMode = 0;
  DispMode();
  CommandCharSet->setFocus();
  return true;
}

bool FormMain::makeWorkingFolders() {
  const FolderMade dataBase = workingFolder(dataBaseFolder(state_.BasePath));
  if (dataBase == FolderMade::Failed) return false;
  if (dataBase == FolderMade::Made)
    showMessageBox(nullptr, QStringLiteral("ようこそ Zenbrio へ") + CrLf + Maker, BoxOk,
                   QStringLiteral("Welcome"));
  return workingFolder(resultsFolder(state_.BasePath)) != FolderMade::Failed;
}

void FormMain::placeWindow() {
  // The menu bar sits above the client area, which starts at ClientLeft, ClientTop on the screen.
  setClientSizeBelowMenu(this, ClientWidth, ClientHeight);
  // The geometry of a window excludes its frame, so the client area lands at that place.
  setGeometry(twipsToPixels(ClientLeft), twipsToPixels(ClientTop) - centralWidget()->y(), width(),
              height());
}

void FormMain::DispMode() {
  const int mode = state_.WorkMode == 0 || state_.WorkMode == 1 ? state_.WorkMode : 2;
  MnCharReSetting->setEnabled(mode != 0);
  MnLoadPicture->setEnabled(mode != 0);
  MnDeletePicture->setEnabled(mode == 2);
  MnLivePreview->setEnabled(mode == 2);
  for (QCheckBox* box : CheckChar) box->setEnabled(mode == 0);
  CommandCharSet->setEnabled(mode == 0);
  CommandCheckDB->setEnabled(mode == 0);
  FrameImage->setVisible(mode == 2);
  Image1->setVisible(mode == 2);
  ShapeArea->setVisible(mode == 2);
  if (mode == 0)
    setWindowTitle(QStringLiteral("<文字種類決定待ち>") + CaptionTail);
  else if (mode == 1)
    setWindowTitle(QStringLiteral("<画像データ読み込み待ち>") + CaptionTail);
  else
    setWindowTitle(QString::fromStdString(state_.PictureName) + CaptionTail);
  if (mode == 2) HScrollBright->setValue(50);
  if (mode == 1) openPictureOnDecision();
}

void FormMain::MnCharReSetting_Click() {
  state_.WorkMode = 0;
  DispMode();
}

void FormMain::MnEnd_Click() {
  close();
}

void FormMain::MnVersion_Click() {
  showMessageBox(this,
                 QStringLiteral("KRB Zenbrio Version ") + QStringLiteral(ZENBRIO_VERSION) + CrLf +
                     Maker + CrLf + QStringLiteral("e-mail: ") + QStringLiteral(ZENBRIO_CONTACT),
                 BoxInformation, QStringLiteral("バージョン情報"));
}

void FormMain::HScrollBright_Change() {
  setCaption(LabelBright, QStringLiteral("[%1]").arg(HScrollBright->value()));
  followLive();
}

void FormMain::closeEvent(QCloseEvent* event) {
  // A long operation or the database dialog holds the window disabled; nothing closes it then.
  if (!isEnabled()) {
    event->ignore();
    return;
  }
  // The previews draw from this window's working state, so they go with it, and so does the run.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != this && window->isVisible()) window->close();
  event->accept();
  QCoreApplication::quit();
}

}  // namespace zenbrio
