/*
 * Builds real preview windows from grids of squares and reads back their geometry, captions and
 * drawn pixels. Two tests walk one table of expected twips for both orientations; the others look
 * for ink in the drawn image. A window goes through three stages, constructed, shown by Disp, then
 * driven by its menu actions and scroll bars, and the expected values depend on the stage.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <memory>

#include "ui/preview/form_preview.h"
#include "ui/preview/page_surface.h"
#include "ui/widgets/twips.h"

namespace zenbrio {
namespace {

// A converted grid of `chars` x `lines` cells of "■".
std::shared_ptr<const PreviewContent> squares(int chars, int lines) {
  CellText text;
  // The line count comes first, as in at(i, j); swapping them would turn a 10 x 5 grid on its
  // side.
  text.resize(lines, chars);
  for (int i = 0; i < lines; ++i)
    for (int j = 0; j < chars; ++j) text.at(i, j) = "■";
  return std::make_shared<const PreviewContent>(PreviewContent{
      text, QStringLiteral("Results/squares.txt"), "squares.bmp", {}, false, {}, {}});
}

// Expected values for one window, with all measurements in twips. The bars' ranges equal half the
// full page: 16838 / 2 = 8419 across and 11906 / 2 = 5953 down.
struct Layout {
  bool landscape;
  const char* name;
  QSize client;
  // The caption before Disp; afterwards both windows are expected to show the same one.
  const char* loadedCaption;
  bool minimiseBox;
  QRect frame;
  // pageLoaded holds before Disp and halfPage after it; they differ only in landscape, 8385
  // against 8419 wide.
  QSize pageLoaded, halfPage, fullPage;
  QRect hScroll, vScroll;
  int hRange, vRange;
};

const Layout Layouts[] = {
    {true,
     "FormPreView",
     {8895, 6495},
     "イメージ(A4-50%)",
     false,
     {120, 120, 8415, 6015},
     {8385, 5953},
     {8419, 5953},
     {16838, 11906},
     {120, 6120, 8415, 255},
     {8520, 120, 255, 6015},
     8419,
     5953},
    {false,
     "FormPreView2",
     {6495, 9030},
     "イメージ（50%)",
     true,
     {120, 120, 6015, 8415},
     {5953, 8419},
     {5953, 8419},
     {11906, 16838},
     {120, 8640, 5895, 255},
     {6120, 120, 255, 8415},
     5953,
     8419},
};

// Converts width and height rather than the far edges, because QRect's right() is left + width -
// 1: a frame at 120 that is 8415 wide ends at 8534, not 8535.
QRect pixelsOf(const QRect& twips) {
  return {twipsToPixels(twips.left()), twipsToPixels(twips.top()), twipsToPixels(twips.width()),
          twipsToPixels(twips.height())};
}

std::unique_ptr<PreviewWindow> load(bool landscape, int chars = 10, int lines = 5) {
  if (landscape) return std::make_unique<FormPreView>(squares(chars, lines));
  return std::make_unique<FormPreView2>(squares(chars, lines));
}

// Finds a window's children by object name, so renaming one there breaks the lookup here. The
// pointers are borrowed from the window, which must outlive this struct.
struct Parts {
  explicit Parts(PreviewWindow& window)
      : frame(window.findChild<QWidget*>("Frame1")),
        page(window.findChild<PageSurface*>("PicturePreview")),
        hScroll(window.findChild<QScrollBar*>("HScroll1")),
        vScroll(window.findChild<QScrollBar*>("VScroll1")),
        mn050(window.findChild<QAction*>("Mn050")),
        mn100(window.findChild<QAction*>("Mn100")) {}
  QWidget* frame;
  PageSurface* page;
  QScrollBar* hScroll;
  QScrollBar* vScroll;
  QAction* mn050;
  QAction* mn100;
};

// Expects the page in the frame's corner with both bars at zero, whatever was scrolled before.
// Bars are enabled only at full size.
void expectPage(const Parts& parts, QSize twips, bool scrollable) {
  EXPECT_EQ(parts.page->widthTwips(), twips.width());
  EXPECT_EQ(parts.page->heightTwips(), twips.height());
  EXPECT_EQ(parts.page->size(), QSize(twipsToPixels(twips.width()), twipsToPixels(twips.height())));
  EXPECT_EQ(parts.page->pos(), QPoint(0, 0));
  for (QScrollBar* bar : {parts.hScroll, parts.vScroll}) {
    EXPECT_EQ(bar->isEnabled(), scrollable);
    EXPECT_EQ(bar->value(), 0);
  }
}

TEST(Preview, LaidOutAsDesignedAndShownAtHalfSize) {
  for (const Layout& layout : Layouts) {
    SCOPED_TRACE(layout.name);
    std::unique_ptr<PreviewWindow> window = load(layout.landscape);
    Parts parts(*window);
    EXPECT_EQ(window->objectName(), layout.name);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(layout.loadedCaption));
    EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), layout.minimiseBox);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(parts.frame->geometry(), pixelsOf(layout.frame));
    EXPECT_EQ(parts.page->widthTwips(), layout.pageLoaded.width());
    EXPECT_EQ(parts.page->heightTwips(), layout.pageLoaded.height());
    EXPECT_EQ(parts.hScroll->geometry(), pixelsOf(layout.hScroll));
    EXPECT_EQ(parts.vScroll->geometry(), pixelsOf(layout.vScroll));
    for (const auto& [bar, range] :
         {std::pair{parts.hScroll, layout.hRange}, std::pair{parts.vScroll, layout.vRange}}) {
      EXPECT_EQ(bar->minimum(), 0);
      EXPECT_EQ(bar->maximum(), range);
      EXPECT_EQ(bar->singleStep(), 10);
      EXPECT_EQ(bar->pageStep(), 100);
    }
    QMenu* menu = window->menuBar()->findChild<QMenu*>("MnImage");
    // Stops the test here, since the menu is dereferenced next; the size check below likewise
    // guards the indexing.
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("イメージサイズ"));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0], parts.mn050);
    EXPECT_EQ(parts.mn050->text(), QStringLiteral("50%"));
    EXPECT_EQ(parts.mn100->text(), QStringLiteral("100%"));
    EXPECT_FALSE(parts.mn050->isCheckable() || parts.mn100->isCheckable());

    // Checks above this line see the window as constructed, those below as shown.
    window->Disp();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->centralWidget()->size(),
              QSize(twipsToPixels(layout.client.width()), twipsToPixels(layout.client.height())));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("イメージ(A4-50%)"));
    expectPage(parts, layout.halfPage, false);
  }
}

TEST(Preview, FullSizeScrollsThePageByTheBarsValues) {
  for (const Layout& layout : Layouts) {
    SCOPED_TRACE(layout.name);
    std::unique_ptr<PreviewWindow> window = load(layout.landscape);
    Parts parts(*window);
    window->Disp();
    parts.mn100->trigger();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("イメージ(A4-100%)"));
    expectPage(parts, layout.fullPage, true);

    parts.hScroll->setValue(layout.hRange);
    // Goes through the bar's own steps instead of setting a value: a page step of 100 and a single
    // step of 10 make the 110 expected below.
    parts.vScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
    parts.vScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(parts.page->leftTwips(), -layout.hRange);
    EXPECT_EQ(parts.page->topTwips(), -110);
    EXPECT_EQ(parts.page->pos(), QPoint(twipsToPixels(-layout.hRange), twipsToPixels(-110)));

    // The size commands put the page back at the frame's corner.
    parts.mn100->trigger();
    expectPage(parts, layout.fullPage, true);
    // Gives the 50% command an offset to undo; otherwise the zero values expected next would prove
    // nothing.
    parts.hScroll->setValue(500);
    parts.mn050->trigger();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("イメージ(A4-50%)"));
    expectPage(parts, layout.halfPage, false);
  }
}

// Where ink lies on a drawn page, in pixels.
QRect inkBounds(const QImage& page, const QRect& area) {
  // The corner pixel stands for the background, so the page must be blank there.
  const QRgb background = page.pixel(0, 0);
  // Starts null, and uniting with a null rectangle gives the other one; an area without ink
  // therefore returns null.
  QRect bounds;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (page.pixel(x, y) != background) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

TEST(Preview, DrawsTheGridEdgeToEdgeInsideTheMargin) {
  FormPreView window(squares(10, 5));
  window.Disp();
  window.findChild<QAction*>("Mn100")->trigger();
  const QImage& page = window.findChild<PageSurface*>("PicturePreview")->drawing();
  // 16838 x 11906 twips: the width gives the pitch, (16838 - 2000) / 10 = 1483.8 twips.
  const double pitch = 1483.8 / TwipsPerPixel;
  // The blank border at the left and top, in pixels. Five lines would allow a pitch of (11906 -
  // 2000) / 5 = 1981.2 twips, so the width's smaller pitch decides.
  const double margin = 1000 / TwipsPerPixel;
  // Rounds from the exact position every time, so that rounding errors don't add up along a row.
  const auto cell = [&](int i, int j) {
    return QRect(qRound(margin + j * pitch), qRound(margin + i * pitch), qRound(pitch),
                 qRound(pitch));
  };
  const QRect first = inkBounds(page, cell(0, 0));
  // The square's em is the cell; its ink keeps off the cell's edges by the font's bearings.
  EXPECT_GT(first.width(), 0.6 * pitch);
  EXPECT_GT(first.height(), 0.6 * pitch);
  // Nothing lies outside the block of squares that starts 1000 twips in.
  const QRect all = inkBounds(page, page.rect());
  EXPECT_EQ(all.topLeft(), first.topLeft());
  // The tenth square starts nine pitches after the first, and the fifth line four pitches down;
  // one pixel is left for rounding.
  EXPECT_NEAR(all.right(), first.right() + 9 * pitch, 1);
  EXPECT_NEAR(all.bottom(), first.bottom() + 4 * pitch, 1);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 10; ++j) {
      // Compares offsets from the first square, which cancels the font's bearings.
      const QRect square = inkBounds(page, cell(i, j));
      EXPECT_NEAR(square.left() - first.left(), j * pitch, 1) << i << ", " << j;
      EXPECT_NEAR(square.top() - first.top(), i * pitch, 1) << i << ", " << j;
    }
}

// Ten characters but no lines: the window must still open and draw.
TEST(Preview, EmptyGridLeavesAClearPage) {
  FormPreView window(squares(10, 0));
  window.Disp();
  const QImage& page = window.findChild<PageSurface*>("PicturePreview")->drawing();
  EXPECT_TRUE(inkBounds(page, page.rect()).isNull());
}

TEST(PageSurface, ShowsItsKeptDrawingAndClearsForAnEmptyText) {
  // Declared before the surface so that it is destroyed after it. In the other order the parent
  // would delete a child that lives on the stack.
  QWidget parent;
  PageSurface surface(&parent);
  surface.setSizeTwips(6000, 6000);
  surface.showPage(squares(1, 1)->text);
  // Without ink here, the clearing checked at the end would pass for nothing.
  ASSERT_FALSE(inkBounds(surface.drawing(), surface.drawing().rect()).isNull());
  parent.show();
  // QImage's comparison also looks at the format, so the grab is converted first.
  EXPECT_EQ(surface.grab().toImage().convertToFormat(QImage::Format_RGB32), surface.drawing());
  surface.showPage(CellText());
  EXPECT_TRUE(inkBounds(surface.drawing(), surface.drawing().rect()).isNull());
}

}  // namespace
}  // namespace zenbrio
