// Where the live preview opens: beside the main window, never over its controls.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include "support/road_steps.h"
#include "ui/main_window/beside_window.h"
#include "ui/preview/form_live_preview.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// The preview's top moves up only as far as the screen demands. For a main window at 100, 700 and
// 800 wide, the left edge is 100 + 800 = 900; a top of 700 would end at 1180 on a screen 1000
// high, so it becomes 1000 - 480 = 520.
TEST(BesideWindow, RightWhenThereIsRoomElseBelowElseTheLargerSideMadeSmaller) {
  const QRect main(0, 0, 800, 600);
  // With the main window 800 x 600 at the origin, a 640 wide frame needs 1440 pixels to fit on the
  // right. A room of 1200 x 900 leaves 400 there and 300 below, so right wins and the width
  // shrinks to 400; 1000 x 1000 leaves 200 and 400, so below wins.
  const struct {
    const char* what;
    QRect room;
    QSize frame;
    QRect expected;
  } cases[] = {
      {"right", {0, 0, 1600, 1200}, {640, 480}, {800, 0, 640, 480}},
      {"right, exactly", {0, 0, 1440, 700}, {640, 480}, {800, 0, 640, 480}},
      {"below", {0, 0, 1280, 1200}, {640, 480}, {0, 600, 640, 480}},
      {"right, shorter", {0, 0, 1500, 400}, {640, 480}, {800, 0, 640, 400}},
      {"the larger side right", {0, 0, 1200, 900}, {640, 480}, {800, 0, 400, 480}},
      {"the larger side below", {0, 0, 1000, 1000}, {640, 480}, {0, 600, 640, 400}},
      {"no room: right, off the screen", {0, 0, 800, 600}, {640, 480}, {800, 0, 640, 480}},
      {"a screen beside another", {1600, 0, 1920, 1080}, {640, 480}, {800, 0, 640, 480}},
  };
  for (const auto& c : cases) EXPECT_EQ(besideWindow(main, c.frame, c.room), c.expected) << c.what;
  // A main window moved down the screen keeps the preview's top with its own, inside the screen.
  EXPECT_EQ(besideWindow({100, 700, 800, 300}, {640, 480}, {0, 0, 1600, 1000}),
            QRect(900, 520, 640, 480));
}

TEST(LivePlacement, OnALargeScreenThePreviewOpensBesideTheMainWindowAndStaysClearOfIt) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  if (screen.width() < 1280 || screen.height() < 1024)
    GTEST_SKIP() << "needs a screen of 1280 x 1024, given by the test of that name";
  FormMain form;
  startUp(form);
  adoptDatabase(form, QStringLiteral("runs_of_31.dat"));
  loadPicture(form, QStringLiteral("cat.jpg"), QStringLiteral("30"));
  control<QAction>(form, "MnLivePreview")->trigger();
  auto* live = visibleWindow("FormLivePreview");
  ASSERT_NE(live, nullptr);
  // Frame geometry counts the title bar and borders, which could overlap even where the contents
  // do not.
  EXPECT_FALSE(live->frameGeometry().intersects(form.frameGeometry()))
      << "live " << live->frameGeometry().x() << "," << live->frameGeometry().y();
  EXPECT_TRUE(screen.contains(live->frameGeometry()));
  EXPECT_GE(live->width(), 200);
  EXPECT_GE(live->height(), 200);
  // Opened again after it was moved, it stays where the user put it.
  live->move(live->pos() + QPoint(0, 10));
  // Read back after the move rather than computed, because the window system may place the window
  // elsewhere than asked.
  const QPoint moved = live->pos();
  control<QAction>(form, "MnLivePreview")->trigger();
  EXPECT_EQ(live->pos(), moved);
  live->close();
}

}  // namespace
}  // namespace zenbrio
