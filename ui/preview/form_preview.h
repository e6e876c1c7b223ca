#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "core/grid/cell_grid.h"
#include "core/text/coloured_text.h"

class QAction;
class QMenu;
class QPrinter;
class QScrollBar;

namespace zenbrio {

class PageSurface;

// The measures of one preview window, in twips.
struct PreviewMeasures {
  const char* name;
  bool landscape;
  int clientWidth, clientHeight;
  const char* loadedCaption;
  bool minimiseBox;
  int frameWidth, frameHeight;  // Frame1 at (120, 120)
  int pageWidth, pageHeight;    // PicturePreview when loaded
  int halfWidth, halfHeight;    // the page at 50%
  int fullWidth, fullHeight;    // the page at 100%
  int hScrollLeft, hScrollTop, hScrollWidth;
  int vScrollLeft, vScrollTop, vScrollHeight;
};

// What a preview shows: the text of one conversion and the path of its result file, beside
// which the page's own files are offered; for the web page, the picture's name, its cells'
// colours and whether the tone was turned round.
struct PreviewContent {
  CellText text;
  QString resultPath;
  std::string pictureName;
  CellColours colours;
  bool lightOnDark = false;
};

// The converted text on an A4 sheet, at half or full size, scrolled inside a fixed viewport;
// its page goes out as a PDF, a PNG, on paper or as text. Closing the window destroys it.
class PreviewWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Shows the window and draws the page at 50%.
  void Disp();
  // The text that the next size command draws; what is drawn stays until then.
  void offer(std::shared_ptr<const PreviewContent> content);

 protected:
  PreviewWindow(std::shared_ptr<const PreviewContent> content, const PreviewMeasures& measures);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildLayout();
  void buildPage(QWidget* client);
  void buildBars(QWidget* client);
  void buildMenu();
  void buildOutputMenu();
  void Mn050_Click();
  void Mn100_Click();
  void setPageSize(const QString& caption, int width, int height, bool scrollable);
  void HScroll1_Change();
  void VScroll1_Change();
  void moveBar(QScrollBar* bar, int value);

  // The output menu: form_preview_output.cpp.
  void MnSavePdf_Click();
  void MnSavePng_Click();
  void MnPrint_Click();
  // Prints the page shown; false when the printer could not be started.
  bool printOn(QPrinter& printer);
  void MnCopyText_Click();
  void MnSaveHtml_Click();
  void savePageFile(const QString& title, const QString& filter, const QString& suffix,
                    const std::function<std::string()>& bytes);

  std::shared_ptr<const PreviewContent> latest_;
  std::shared_ptr<const PreviewContent> shown_;  // the text of the drawing
  const PreviewMeasures& measures_;
  QWidget* Frame1 = nullptr;
  PageSurface* PicturePreview = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QScrollBar* VScroll1 = nullptr;
  QMenu* MnImage = nullptr;
  QAction* Mn050 = nullptr;
  QAction* Mn100 = nullptr;
  QMenu* MnOutput = nullptr;
  QAction* MnSavePdf = nullptr;
  QAction* MnSavePng = nullptr;
  QAction* MnPrint = nullptr;
  QAction* MnCopyText = nullptr;
  QAction* MnSaveHtml = nullptr;
};

// The landscape sheet.
class FormPreView final : public PreviewWindow {
  Q_OBJECT

 public:
  explicit FormPreView(std::shared_ptr<const PreviewContent> content);
};

// The portrait sheet.
class FormPreView2 final : public PreviewWindow {
  Q_OBJECT

 public:
  explicit FormPreView2(std::shared_ptr<const PreviewContent> content);
};

}  // namespace zenbrio
