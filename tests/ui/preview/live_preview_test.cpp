// The live preview window on a job of the test's own: the newest settings win, an overtaken
// page is dropped, the caption names the grid, closing stops the work, and its output menu
// takes out the page it shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTest>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "ui/preview/form_live_preview.h"
#include "ui/preview/live_page_view.h"

namespace zenbrio {
namespace {

using namespace std::chrono_literals;

// A job that takes `pause` and writes the brightness as the page's one character.
struct SlowJob {
  std::chrono::milliseconds pause{30};
  // Guards made, which the job may fill while the test's thread reads it.
  std::mutex mutex;
  std::vector<int> made;
  std::atomic<bool> sawStop{false};

  LiveJob job() {
    // The job keeps a pointer to this SlowJob, which must therefore outlive the window that runs
    // it. The tests declare it before the window for that reason.
    return [this](const LiveSettings& settings, QSize viewport,
                  const std::atomic<bool>& stop) -> std::optional<LivePage> {
      // Waiting in steps of 1 ms lets a long pause end soon after stop is raised, instead of
      // sleeping through it.
      for (auto waited = 0ms; waited < pause; waited += 1ms) {
        if (stop.load()) {
          sawStop = true;
          // A stopped job leaves before it reaches made, so that list holds only pages carried to
          // their end.
          return std::nullopt;
        }
        std::this_thread::sleep_for(1ms);
      }
      {
        const std::lock_guard lock(mutex);
        made.push_back(settings.conversion.brightness);
      }
      CellText text;
      text.resize(1, 1);
      text.at(0, 0) = std::to_string(settings.conversion.brightness);
      // The sheet is half the viewport each way, so its size tells which viewport the page was
      // made for.
      QImage sheet(viewport / 2, QImage::Format_RGB32);
      sheet.fill(Qt::white);
      auto content = std::make_shared<PreviewContent>();
      content->text = text;
      return LivePage{std::move(content), true, sheet};
    };
  }
  std::vector<int> madeSoFar() {
    const std::lock_guard lock(mutex);
    return made;
  }
};

LiveSettings withBrightness(int brightness, int chars = 33, int lines = 26) {
  LiveSettings settings;
  settings.conversion.brightness = brightness;
  settings.grid.NumChar = static_cast<int16_t>(chars);
  settings.grid.NumLine = static_cast<int16_t>(lines);
  return settings;
}

// Gives an empty string while the window has no page, so a missing page fails a comparison instead
// of crashing.
std::string shownText(const FormLivePreview& window) {
  return window.page() ? window.page()->content->text.value(0, 0) : std::string();
}

// Runs the event loop while it waits, so that finished pages can reach the window. Gives false if
// work is still going on after 5 seconds.
bool waitUntilIdle(const FormLivePreview& window) {
  return QTest::qWaitFor([&] { return !window.working(); }, 5000);
}

TEST(LivePreview, TheNewestSettingsWinAndAnOvertakenPageIsDropped) {
  SlowJob slow;
  auto* window = new FormLivePreview(slow.job());
  window->show();
  window->follow(withBrightness(10));
  window->follow(withBrightness(20));
  window->follow(withBrightness(30, 40, 12));
  // No events have run since the last follow, so the caption comes from the newest settings and
  // not from a finished page.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("ライブプレビュー - 40 × 12"));
  int shown = 0;
  QObject::connect(window, &FormLivePreview::pageShown, [&] { ++shown; });
  ASSERT_TRUE(waitUntilIdle(*window));
  // 10 was under way when 20 and 30 came; 20 was never made, 10 never shown.
  EXPECT_EQ(slow.madeSoFar(), (std::vector<int>{10, 30}));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(shownText(*window), "30");
  const QImage& sheet = window->findChild<LivePageView*>(QStringLiteral("LivePage"))->sheet();
  EXPECT_FALSE(sheet.isNull());
  delete window;
}

TEST(LivePreview, NothingIsMadeUntilTheWindowHasASize) {
  SlowJob slow;
  FormLivePreview window(slow.job());
  window.follow(withBrightness(10));
  // 60 ms is twice the job's pause, long enough for a page to show up in made if the hidden window
  // had started one.
  QTest::qWait(60);
  EXPECT_TRUE(slow.madeSoFar().empty());
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.page() != nullptr; }, 5000));
  EXPECT_EQ(shownText(window), "10");
}

TEST(LivePreview, ANewSizeMakesThePageAgainToFitIt) {
  SlowJob slow;
  FormLivePreview window(slow.job());
  window.show();
  window.follow(withBrightness(10));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.page() != nullptr; }, 5000));
  // The first page must be settled before its size is noted, or a late one could pass for the
  // effect of the resize.
  ASSERT_TRUE(waitUntilIdle(window));
  const QSize before = window.page()->sheet.size();
  window.resize(window.size() + QSize(200, 100));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.page()->sheet.size() != before; }, 5000));
  // One page for each size: the resize asks for a single new page, though the settings stay the
  // same.
  EXPECT_EQ(slow.madeSoFar().size(), 2u);
}

TEST(LivePreview, ClosingStopsTheWorkUnderWay) {
  SlowJob slow;
  // Far longer than the 5 seconds allowed below, so the test can pass only if closing cuts the job
  // short.
  slow.pause = 10s;
  QPointer<FormLivePreview> window = new FormLivePreview(slow.job());
  window->show();
  window->follow(withBrightness(10));
  // Gives the job time to start, since sawStop is set only from inside its waiting loop.
  QTest::qWait(20);
  const auto start = std::chrono::steady_clock::now();
  window->close();
  // The closed window is deleted through a deferred event, which has to be delivered by hand
  // because no event loop runs here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_TRUE(slow.sawStop.load());
  EXPECT_TRUE(slow.madeSoFar().empty());
}

TEST(LivePreview, ItsOutputMenuTakesOutThePageItShows) {
  SlowJob slow;
  FormLivePreview window(slow.job());
  auto* copy = window.findChild<QAction*>(QStringLiteral("MnCopyText"));
  ASSERT_NE(copy, nullptr);
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  copy->trigger();  // no page yet: nothing to copy
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  window.show();
  window.follow(withBrightness(42));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.page() != nullptr; }, 5000));
  window.activateWindow();
  // The key press is meant for the menu item's shortcut, and Qt matches shortcuts only in the
  // active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
  for (const char* item : {"MnSavePdf", "MnSavePng", "MnPrint", "MnCopyText", "MnSaveHtml"})
    EXPECT_NE(window.findChild<QAction*>(QString::fromLatin1(item)), nullptr) << item;
}

}  // namespace
}  // namespace zenbrio
