/*
 * Previews the converted text on an A4 page, landscape or portrait, at half or full size. One
 * window class does the work from a set of measures, and the two subclasses only choose the set. A
 * change of size resizes the page, returns the scroll bars to zero and has the main window draw
 * the text anew; scrolling merely moves the page behind the clipping frame. The owner is kept by
 * reference, so it must outlive the window.
 */
#include "ui/form_preview.h"

#include <QAction>
#include <QMenuBar>
#include <QScrollBar>

#include "ui/form_main.h"
#include "ui/page_surface.h"
#include "ui/twips_layout.h"

namespace zenbrio {

namespace {

// Lengths are in twips, 1440 to the inch. A4 is 297 mm wide in landscape: 297 / 25.4 * 1440 gives
// the full width of 16838, and half of that is 8419. The loaded caption and the page width and
// height last only until Disp sets the 50% size.
const PreviewMeasures Landscape = {.name = "FormPreView",
                                   .clientWidth = 8895,
                                   .clientHeight = 6495,
                                   .loadedCaption = "イメージ(A4-50%)",
                                   .minimiseBox = false,
                                   .frameWidth = 8415,
                                   .frameHeight = 6015,
                                   .pageWidth = 8385,
                                   .pageHeight = 5953,
                                   .halfWidth = 8419,
                                   .halfHeight = 5953,
                                   .fullWidth = 16838,
                                   .fullHeight = 11906,
                                   .hScrollLeft = 120,
                                   .hScrollTop = 6120,
                                   .hScrollWidth = 8415,
                                   .vScrollLeft = 8520,
                                   .vScrollTop = 120,
                                   .vScrollHeight = 6015};

// The same sheet turned, so the half and full sizes swap width and height. The frame is 6015 wide
// and the half page 5953, which leaves a strip of 62 twips of the frame showing at the right.
const PreviewMeasures Portrait = {.name = "FormPreView2",
                                  .clientWidth = 6495,
                                  .clientHeight = 9030,
                                  .loadedCaption = "イメージ（50%)",
                                  .minimiseBox = true,
                                  .frameWidth = 6015,
                                  .frameHeight = 8415,
                                  .pageWidth = 5953,
                                  .pageHeight = 8419,
                                  .halfWidth = 5953,
                                  .halfHeight = 8419,
                                  .fullWidth = 11906,
                                  .fullHeight = 16838,
                                  .hScrollLeft = 120,
                                  .hScrollTop = 8640,
                                  .hScrollWidth = 5895,
                                  .vScrollLeft = 6120,
                                  .vScrollTop = 120,
                                  .vScrollHeight = 8415};

// CustomizeWindowHint drops the default title bar buttons, so the ones wanted have to be named one
// by one.
Qt::WindowFlags previewFlags(bool minimiseBox) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint;
  if (minimiseBox) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

// A bar's value is used directly as the page's offset, so range and steps are in twips: an arrow
// moves the page by 10, a click beside the thumb by 100.
QScrollBar* scrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, int range) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setRange(0, range);
  bar->setSingleStep(10);
  bar->setPageStep(100);
  // The page moves when the thumb is released, not while it is dragged.
  bar->setTracking(false);
  return bar;
}

}  // namespace

PreviewWindow::PreviewWindow(FormMain& owner, const PreviewMeasures& measures)
    : QMainWindow(nullptr, previewFlags(measures.minimiseBox)), owner_(owner), measures_(measures) {
  setObjectName(QString::fromLatin1(measures.name));
  // Closing destroys the window, so it must be created with new, and a pointer kept to it dangles
  // after the close unless it is a guarded one.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(measures.loadedCaption));
  // The two builders create the actions and bars that are connected below, so they must run first.
  buildMenu();
  buildLayout();
  connect(Mn050, &QAction::triggered, this, &PreviewWindow::Mn050_Click);
  connect(Mn100, &QAction::triggered, this, &PreviewWindow::Mn100_Click);
  connect(HScroll1, &QScrollBar::valueChanged, this, &PreviewWindow::HScroll1_Change);
  connect(VScroll1, &QScrollBar::valueChanged, this, &PreviewWindow::VScroll1_Change);
}

void PreviewWindow::buildLayout() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("PreviewClient"));
  setBackground(client, LightGreen);
  setCentralWidget(client);
  buildPage(client);
  buildBars(client);
  setClientSizeBelowMenu(this, measures_.clientWidth, measures_.clientHeight);
}

// The frame only clips the page to its viewport; where the page does not cover it, it shows.
void PreviewWindow::buildPage(QWidget* client) {
  Frame1 = new QWidget(client);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  setBackground(Frame1, LightGreen);
  placeTwips(Frame1, 120, 120, measures_.frameWidth, measures_.frameHeight);
  // Being a child of the frame, the page is positioned from the frame's corner, and negative
  // offsets bring its hidden parts into view.
  PicturePreview = new PageSurface(Frame1);
  PicturePreview->setObjectName(QStringLiteral("PicturePreview"));
  PicturePreview->moveTwips(0, 0);
  PicturePreview->setSizeTwips(measures_.pageWidth, measures_.pageHeight);
}

// In landscape the bars run to 16838 / 2 = 8419 and 11906 / 2 = 5953; at both ends the page's
// lower right quarter is in view. Either bar is 255 twips thick.
void PreviewWindow::buildBars(QWidget* client) {
  const PreviewMeasures& m = measures_;
  // Each bar's range ends at half the full page's extent in its direction.
  HScroll1 = scrollBar(client, "HScroll1", Qt::Horizontal, m.fullWidth / 2);
  placeTwips(HScroll1, m.hScrollLeft, m.hScrollTop, m.hScrollWidth, 255);
  VScroll1 = scrollBar(client, "VScroll1", Qt::Vertical, m.fullHeight / 2);
  placeTwips(VScroll1, m.vScrollLeft, m.vScrollTop, 255, m.vScrollHeight);
}

void PreviewWindow::buildMenu() {
  MnImage = menuBar()->addMenu(QStringLiteral("イメージサイズ"));
  MnImage->setObjectName(QStringLiteral("MnImage"));
  Mn050 = MnImage->addAction(QStringLiteral("50%"));
  Mn050->setObjectName(QStringLiteral("Mn050"));
  Mn100 = MnImage->addAction(QStringLiteral("100%"));
  Mn100->setObjectName(QStringLiteral("Mn100"));
}

// The constructor draws no text; the first drawing comes from the 50% command called here.
void PreviewWindow::Disp() {
  show();
  Mn050_Click();
}

// At this size the page fits the frame to within a few twips, so the bars are switched off.
void PreviewWindow::Mn050_Click() {
  setPageSize(QStringLiteral("イメージ(A4-50%)"), measures_.halfWidth, measures_.halfHeight, false);
}

void PreviewWindow::Mn100_Click() {
  setPageSize(QStringLiteral("イメージ(A4-100%)"), measures_.fullWidth, measures_.fullHeight, true);
}

// The page must have its new size before the text is drawn, because DrawText lays the text out
// from the surface's width and height.
void PreviewWindow::setPageSize(const QString& caption, int width, int height, bool scrollable) {
  setWindowTitle(caption);
  PicturePreview->setSizeTwips(width, height);
  // Disabling a bar only stops the user: setValue still works on it, so going from 100% to 50%
  // also brings a scrolled page back.
  HScroll1->setEnabled(scrollable);
  VScroll1->setEnabled(scrollable);
  // A value that changes moves the page back to the frame's top-left corner.
  HScroll1->setValue(0);
  VScroll1->setValue(0);
  // The factor is 1.0 for both sizes, as the scale already follows from the surface's size.
  owner_.DrawText(*PicturePreview, 1.0);
}

void PreviewWindow::HScroll1_Change() {
  // The page moves against the bar: a value of 3000 puts its left edge at -3000, so what lay 3000
  // twips in appears at the frame's edge. The top is passed back unchanged to keep the vertical
  // scroll.
  PicturePreview->moveTwips(-HScroll1->value(), PicturePreview->topTwips());
}

void PreviewWindow::VScroll1_Change() {
  // Here the left position is the one kept, so the two bars work independently.
  PicturePreview->moveTwips(PicturePreview->leftTwips(), -VScroll1->value());
}

// Chosen by showPreview unless the grid has fewer characters than lines: 40 by 40 opens this one,
// 39 by 40 the portrait one.
FormPreView::FormPreView(FormMain& owner) : PreviewWindow(owner, Landscape) {}

FormPreView2::FormPreView2(FormMain& owner) : PreviewWindow(owner, Portrait) {}

}  // namespace zenbrio
