#pragma once

#include <QMainWindow>

class QAction;
class QMenu;
class QScrollBar;

namespace zenbrio {

class FormMain;
class PageSurface;

// The measures of one preview window, in twips.
struct PreviewMeasures {
  const char* name;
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

// The converted text on an A4 sheet, at half or full size, scrolled inside a fixed viewport.
// Closing the window destroys it.
class PreviewWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Shows the window and draws the page at 50%.
  void Disp();

 protected:
  PreviewWindow(FormMain& owner, const PreviewMeasures& measures);

 private:
  void buildLayout();
  void buildPage(QWidget* client);
  void buildBars(QWidget* client);
  void buildMenu();
  void Mn050_Click();
  void Mn100_Click();
  void setPageSize(const QString& caption, int width, int height, bool scrollable);
  void HScroll1_Change();
  void VScroll1_Change();

  FormMain& owner_;
  const PreviewMeasures& measures_;
  QWidget* Frame1 = nullptr;
  PageSurface* PicturePreview = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QScrollBar* VScroll1 = nullptr;
  QMenu* MnImage = nullptr;
  QAction* Mn050 = nullptr;
  QAction* Mn100 = nullptr;
};

// The landscape sheet.
class FormPreView final : public PreviewWindow {
  Q_OBJECT

 public:
  explicit FormPreView(FormMain& owner);
};

// The portrait sheet.
class FormPreView2 final : public PreviewWindow {
  Q_OBJECT

 public:
  explicit FormPreView2(FormMain& owner);
};

}  // namespace zenbrio
