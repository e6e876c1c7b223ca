#pragma once

// Names: the window's controls and its procedures that the user sets off are PascalCase
// (TextNumChar, CommandConvert, DispMode, CalcCharArea...), each control's object name being its
// member's name, so that a test finds every control by it; event handlers are Control_Event.
// Everything that only holds what the window works with, and every helper, is lowerCamel
// (state_, loadedPicture_, glyphCanvas_, showPreview, checkValues...).

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/charset/char_groups.h"
#include "core/conversion/conversion_random.h"
#include "core/database/database_file.h"
#include "core/shape/glyph_layouts.h"
#include "platform/glyphs/glyph_canvas.h"
#include "ui/main_window/working_state.h"
#include "ui/preview/live_settings.h"
#include "ui/preview/preview_holder.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zenbrio {

class FormLivePreview;
struct ConversionSettings;

class FormMessage;
class RectangleShape;

// The main window: owns the working state and leads the user through its three modes
// (0 awaiting a character set, 1 awaiting a picture, 2 picture loaded).
class FormMain : public QMainWindow {
  Q_OBJECT

 public:
  FormMain();
  ~FormMain() override;

  // Start-up: fixes the base folder, makes the working folders (greeting a first start), and
  // shows the window in mode 0. False, after telling the user, when the folders cannot be made.
  bool Load();

  WorkingState& state() { return state_; }
  const WorkingState& state() const { return state_; }

  // Applies WorkMode to the controls and the caption.
  void DispMode();

  // The database file name of the ticked groups: a mark or "＊" per group, then ".dat".
  QString CharDataBaseName() const;

  // Opens the picture file at `path` as the open command would, once the window first reaches
  // mode 1 (at once when it is there already).
  void openWhenDecided(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Layout and start-up: form_main_layout.cpp, form_main.cpp.
  void buildLayout();
  void buildCharSetFrame(QWidget* client);
  void buildImageFrame(QWidget* client);
  void buildPictureArea(QWidget* client);
  void buildMenus();
  void buildFitMenu();
  void setFocusOrder();
  void placeWindow();
  bool makeWorkingFolders();
  void MnCharReSetting_Click();
  void MnEnd_Click();
  void MnVersion_Click();
  void HScrollBright_Change();

  // Character database: form_main_charset.cpp.
  void connectCharSetButtons();
  void CommandCharSet_Click();
  void CommandCheckDB_Click();
  // Adopts the database file `name` of CharDataBase: ticks the groups of its marks, loads it
  // and moves to mode 1. A file that cannot be loaded is refused, and nothing changes.
  void DecideCharFile(const QString& name);
  void MakeCharDataBase();
  bool SaveCharDataBase(const QString& path);
  bool LoadCharDataBase(const QString& path);
  // The file's database, or nothing after telling the user that it cannot be read.
  std::optional<CharDataBase> dataBaseFromFile(const QString& path);
  GroupChecks checkValues() const;
  QString dataBasePath(const QString& name) const;

  // Picture intake and grid: form_main_picture.cpp.
  void connectPictureIntake();
  void MnLoadPicture_Click();
  void FormMain_OLEDragDrop(const QStringList& paths);
  void TextNumChar_Change();
  // Loads a picture file and shows it in mode 2, all or nothing: when the file cannot be
  // decoded or its picture cannot hold a grid, the user is told and nothing changes (false).
  bool LoadPictureFile(const QString& path);
  bool pictureFits(const QImage& picture);
  void openPictureOnDecision();
  void showThumbnail();
  void showPictureSize();
  // Computes the grid from the target in TextNumChar and the loaded picture, and shows it in
  // the grid labels and the marked area ShapeArea.
  void CalcCharArea();

  // Conversion, result file and preview: form_main_convert.cpp.
  void CommandConvert_Click();
  ConversionSettings conversionSettings();
  void showPreview(std::shared_ptr<const PreviewContent> content);
  // The layouts of the loaded database's characters, at the first conversion by shape after the
  // database changed: kept beside its file, or measured and kept there.
  const GlyphLayouts& glyphLayouts();
  // Fits a text of the conversion just made its ink and paper, when its web page is asked for:
  // from that conversion's picture, grid and database, with the layouts the window keeps.
  std::function<std::optional<CellColourPairs>(const CellText&)> pairsFitter();
  // A copy of the loaded database that others may keep, made again only once it changed.
  std::shared_ptr<const CharDataBase> sharedDataBase();

  // The live preview: form_main_live.cpp.
  void buildViewMenu();
  void MnLivePreview_Click();
  void placeBeside(QWidget& window);
  // Hands the live window, when open, the settings of the moment.
  void followLive();
  LiveSettings liveSettings();

  WorkingState state_;
  int gridTarget_ = 0;  // the target state_.Grid was made for
  ConversionRandom random_;
  std::optional<GlyphLayouts> glyphLayouts_;
  // The file the loaded database was read from or saved to; empty when it is in no file.
  std::string dataBaseFile_;
  PreviewHolder landscapePreview_;
  PreviewHolder portraitPreview_;
  QString pictureOnDecision_;  // the picture named on the command line, until it is opened
  QPointer<FormLivePreview> livePreview_;
  std::shared_ptr<const CharDataBase> liveDataBase_;
  std::shared_ptr<const GlyphLayouts> liveLayouts_;

  // Off-screen surface: each character is drawn here alone to measure its ink.
  GlyphCanvas glyphCanvas_;
  // The loaded picture, full size, off screen.
  QImage loadedPicture_;
  QString loadedAnimation_;  // the loaded picture's file when it is an animation
  // The thumbnail's width and height in twips: the grid's marked area is scaled from these exact
  // values.
  int thumbnailWidth_ = 0;
  int thumbnailHeight_ = 0;

  std::array<QCheckBox*, GroupCount> CheckChar{};
  QPushButton* CommandCharSet = nullptr;
  QPushButton* CommandCheckDB = nullptr;

  QGroupBox* FrameImage = nullptr;
  QLabel* LabelWidth = nullptr;
  QLabel* LabelHeight = nullptr;
  QLineEdit* TextNumChar = nullptr;
  QLabel* LabelNumChar = nullptr;
  QLabel* LabelNumLine = nullptr;
  QLabel* LabelUseWidth = nullptr;
  QLabel* LabelUseHeight = nullptr;
  QLabel* LabelBright = nullptr;
  QScrollBar* HScrollBright = nullptr;
  QPushButton* CommandConvert = nullptr;

  QLabel* Image1 = nullptr;
  RectangleShape* ShapeArea = nullptr;

  QAction* MnCharReSetting = nullptr;
  QAction* MnLoadPicture = nullptr;
  QAction* MnDeletePicture = nullptr;
  QAction* MnEnd = nullptr;
  QAction* MnVersion = nullptr;
  QAction* MnFitStandard = nullptr;
  QAction* MnFitShape = nullptr;
  QAction* MnLivePreview = nullptr;
  QAction* MnInvert = nullptr;
};

}  // namespace zenbrio
