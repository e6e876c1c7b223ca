/*
 * Shows one converted text on an A4 sheet, at 50% or scrolled behind a clipping frame at 100%, in
 * a landscape and a portrait window that differ only in their measures. Both size commands end in
 * setPageSize, which sizes the sheet, enables or disables the bars and draws. The wheel and the
 * keys only change bar values, and the bars' valueChanged signals move the sheet. Two contents are
 * kept: latest_ is the last one offered, shown_ the one drawn and sent to the output menu; shown_
 * catches up with latest_ at a size command.
 */
#include "ui/preview/form_preview.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/text/page_layout.h"
#include "ui/preview/page_output_menu.h"
#include "ui/preview/page_surface.h"
#include "ui/widgets/twips_layout.h"

namespace zenbrio {

namespace {

// PreviewWindow keeps a reference to its table, so the table needs static storage, as here. The
// loaded caption and page size last only until Disp sets the 50% ones, here widening the page from
// 8385 to 8419.
const PreviewMeasures Landscape = {.name = "FormPreView",
                                   .landscape = true,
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
                                   .fullWidth = A4LongTwips,
                                   .fullHeight = A4ShortTwips,
                                   .hScrollLeft = 120,
                                   .hScrollTop = 6120,
                                   .hScrollWidth = 8415,
                                   .vScrollLeft = 8520,
                                   .vScrollTop = 120,
                                   .vScrollHeight = 6015};

const PreviewMeasures Portrait = {.name = "FormPreView2",
                                  .landscape = false,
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
                                  .fullWidth = A4ShortTwips,
                                  .fullHeight = A4LongTwips,
                                  .hScrollLeft = 120,
                                  .hScrollTop = 8640,
                                  .hScrollWidth = 5895,
                                  .vScrollLeft = 6120,
                                  .vScrollTop = 120,
                                  .vScrollHeight = 8415};

// CustomizeWindowHint drops the default title bar buttons, so each one wanted has to be named.
Qt::WindowFlags previewFlags(bool minimiseBox) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint;
  if (minimiseBox) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

QScrollBar* scrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, int range) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setRange(0, range);
  bar->setSingleStep(10);
  bar->setPageStep(100);
  // The page moves when the thumb is released, not while it is dragged.
  bar->setTracking(false);
  // The window's own keys scroll by a hand's width; a focused bar would take them.
  bar->setFocusPolicy(Qt::NoFocus);
  return bar;
}

// Scrolling at full size, in twips.
constexpr int WheelNotchTwips = 600;
constexpr int WheelNotch = 120;  // angle units of one notch
constexpr int ArrowKeyTwips = 300;

}  // namespace

// latest_ is declared before shown_, so it copies the pointer before shown_ moves it away; the
// other order would leave latest_ null. The flags come from the parameter since measures_ is not
// yet bound when the base class is built. content must not be null, as drawing reads it unchecked.
PreviewWindow::PreviewWindow(std::shared_ptr<const PreviewContent> content,
                             const PreviewMeasures& measures)
    : QMainWindow(nullptr, previewFlags(measures.minimiseBox)),
      latest_(content),
      shown_(std::move(content)),
      measures_(measures) {
  setObjectName(QString::fromLatin1(measures.name));
  // The window has no parent and deletes itself on closing, so it must be created with new, and no
  // plain pointer to it may be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(measures.loadedCaption));
  // The menu comes first because buildLayout ends by sizing the window for the client area below
  // it.
  buildMenu();
  buildLayout();
  connect(Mn050, &QAction::triggered, this, &PreviewWindow::Mn050_Click);
  connect(Mn100, &QAction::triggered, this, &PreviewWindow::Mn100_Click);
  connect(HScroll1, &QScrollBar::valueChanged, this, &PreviewWindow::HScroll1_Change);
  connect(VScroll1, &QScrollBar::valueChanged, this, &PreviewWindow::VScroll1_Change);
  // The wheel over the page, or over the frame where the page does not cover it.
  PicturePreview->installEventFilter(this);
  Frame1->installEventFilter(this);
}

void PreviewWindow::buildLayout() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("PreviewClient"));
  setBackground(client, LightGreen);
  setCentralWidget(client);
  buildPage(client);
  // Built after the frame, the bars are stacked above it where they overlap: in landscape the
  // frame ends at 120 + 8415 = 8535 and the vertical bar starts at 8520.
  buildBars(client);
  setClientSizeBelowMenu(this, measures_.clientWidth, measures_.clientHeight);
}

// The frame only clips the page to its viewport; where the page does not cover it, it shows.
void PreviewWindow::buildPage(QWidget* client) {
  Frame1 = new QWidget(client);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  setBackground(Frame1, LightGreen);
  placeTwips(Frame1, 120, 120, measures_.frameWidth, measures_.frameHeight);
  PicturePreview = new PageSurface(Frame1);
  PicturePreview->setObjectName(QStringLiteral("PicturePreview"));
  PicturePreview->moveTwips(0, 0);
  PicturePreview->setSizeTwips(measures_.pageWidth, measures_.pageHeight);
}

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
  // The window owns the menu object as its parent. The function is called at each command, so a
  // command gets the page drawn at that time, not one merely offered.
  new PageOutputMenu(
      this, [this] { return OutputPage{.content = shown_, .landscape = measures_.landscape}; });
}

void PreviewWindow::Disp() {
  show();
  Mn050_Click();
}

void PreviewWindow::Mn050_Click() {
  setPageSize(QStringLiteral("イメージ(A4-50%)"), measures_.halfWidth, measures_.halfHeight, false);
}

void PreviewWindow::Mn100_Click() {
  setPageSize(QStringLiteral("イメージ(A4-100%)"), measures_.fullWidth, measures_.fullHeight, true);
}

// The bars are reset with setValue rather than moveBar, which would ignore them when they have
// just been disabled. Only a value that differs from 0 emits valueChanged, so a page already at
// the corner is not moved.
void PreviewWindow::setPageSize(const QString& caption, int width, int height, bool scrollable) {
  setWindowTitle(caption);
  PicturePreview->setSizeTwips(width, height);
  HScroll1->setEnabled(scrollable);
  VScroll1->setEnabled(scrollable);
  // A value that changes moves the page back to the frame's top-left corner.
  HScroll1->setValue(0);
  VScroll1->setValue(0);
  // After construction, an offered content is taken up only here, which keeps the output on the
  // same text as the drawing.
  shown_ = latest_;
  PicturePreview->showPage(shown_->text, shown_->lightOnDark);
}

// Nothing is redrawn here. Of several offers between two size commands only the last is drawn;
// content must not be null.
void PreviewWindow::offer(std::shared_ptr<const PreviewContent> content) {
  latest_ = std::move(content);
}

void PreviewWindow::HScroll1_Change() {
  PicturePreview->moveTwips(-HScroll1->value(), PicturePreview->topTwips());
}

void PreviewWindow::VScroll1_Change() {
  PicturePreview->moveTwips(PicturePreview->leftTwips(), -VScroll1->value());
}

// The wheel and the keys only set the bars' values; the bars keep the page within their ranges.
void PreviewWindow::moveBar(QScrollBar* bar, int value) {
  // At 50% both bars are disabled, so the wheel and the keys leave the page where it is; setValue
  // alone would still move a disabled bar.
  if (bar->isEnabled()) bar->setValue(value);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  if ((watched != Frame1 && watched != PicturePreview) || event->type() != QEvent::Wheel)
    return QMainWindow::eventFilter(watched, event);
  const auto* wheel = static_cast<QWheelEvent*>(event);
  const QPoint angle = wheel->angleDelta();
  // Shift turns an ordinary wheel sideways. When the wheel reports both directions, the horizontal
  // one wins and the vertical one is dropped.
  const bool sideways = angle.x() != 0 || wheel->modifiers().testFlag(Qt::ShiftModifier);
  QScrollBar* bar = sideways ? HScroll1 : VScroll1;
  // This is an angle, not a count of notches. The call below multiplies before it divides, so a
  // fine wheel's 30 units give 30 * 600 / 120 = 150 twips, where 30 / 120 alone would be 0.
  const int notches = angle.x() != 0 ? angle.x() : angle.y();
  // A turn away from the user (a positive angle) goes up or left.
  moveBar(bar, bar->value() - notches * WheelNotchTwips / WheelNotch);
  return true;
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
  // Values past either end need no check, as QScrollBar cuts them to its range: in landscape a
  // step of 6015 from the top exceeds half of A4's short side, about 5953 twips, and lands at the
  // end.
  const int pageStep = measures_.frameHeight;  // the viewport's height
  switch (event->key()) {
    case Qt::Key_Up:
      return moveBar(VScroll1, VScroll1->value() - ArrowKeyTwips);
    case Qt::Key_Down:
      return moveBar(VScroll1, VScroll1->value() + ArrowKeyTwips);
    case Qt::Key_Left:
      return moveBar(HScroll1, HScroll1->value() - ArrowKeyTwips);
    case Qt::Key_Right:
      return moveBar(HScroll1, HScroll1->value() + ArrowKeyTwips);
    case Qt::Key_PageUp:
      return moveBar(VScroll1, VScroll1->value() - pageStep);
    case Qt::Key_PageDown:
      return moveBar(VScroll1, VScroll1->value() + pageStep);
    case Qt::Key_Home:
      return moveBar(VScroll1, VScroll1->minimum());
    case Qt::Key_End:
      return moveBar(VScroll1, VScroll1->maximum());
    default:
      // Other keys keep the base class's handling; those listed above stop here even while the
      // bars are disabled.
      QMainWindow::keyPressEvent(event);
  }
}

FormPreView::FormPreView(std::shared_ptr<const PreviewContent> content)
    : PreviewWindow(std::move(content), Landscape) {}

FormPreView2::FormPreView2(std::shared_ptr<const PreviewContent> content)
    : PreviewWindow(std::move(content), Portrait) {}

}  // namespace zenbrio
