// The live preview's latency: from a change handed to the live window to its new page shown,
// for a 4000 x 3000 photograph-like picture at 120 characters per line, by "標準" and by
// "形を合わせる" (goals: 100 ms and 300 ms); and the job alone, off any window.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <random>

#include "bench_main.h"
#include "measured_database.h"
#include "platform/glyphs/glyph_layout_meter.h"
#include "ui/preview/form_live_preview.h"
#include "ui/preview/live_page.h"

namespace {

using namespace zenbrio;
using Clock = std::chrono::steady_clock;

// Smooth light with grain, like a photograph.
QImage photo() {
  QImage image(4000, 3000, QImage::Format_RGB32);
  std::mt19937 generator(7);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const double light = 128 + 90 * std::sin(x / 300.0) * std::cos(y / 250.0);
      const int v =
          std::clamp(static_cast<int>(light) + static_cast<int>(generator() % 31) - 15, 0, 255);
      row[x] = qRgb(v, v, v);
    }
  }
  return image;
}

const LiveSettings& baseSettings() {
  static const LiveSettings settings = [] {
    LiveSettings made;
    made.picture = photo();
    made.grid = *charGridFor(120, 4000, 3000);
    auto dataBase = std::make_shared<const CharDataBase>(bench::measuredDatabase({}));
    made.layouts = std::make_shared<const GlyphLayouts>(measureGlyphLayouts(*dataBase));
    made.dataBase = std::move(dataBase);
    return made;
  }();
  return settings;
}

LiveSettings settingsFor(bool byShape, int brightness) {
  LiveSettings settings = baseSettings();
  settings.conversion.fit = byShape ? Fit::Shape : Fit::Standard;
  settings.conversion.brightness = brightness;
  if (!byShape) settings.layouts = nullptr;
  return settings;
}

// From the change to the page on the screen, through the real live window.
void BM_ChangeToPageShown(benchmark::State& state) {
  const bool byShape = state.range(0) != 0;
  FormLivePreview window(makeLivePage);
  window.resize(800, 600);
  window.show();
  QEventLoop loop;
  QObject::connect(&window, &FormLivePreview::pageShown, &loop, &QEventLoop::quit);
  // The first page also loads the font and finds the window's size.
  window.follow(settingsFor(byShape, 50));
  loop.exec();
  int brightness = 40;
  for (auto _ : state) {
    const Clock::time_point change = Clock::now();
    window.follow(settingsFor(byShape, brightness));
    loop.exec();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - change).count());
    brightness = brightness == 40 ? 60 : 40;
  }
}
BENCHMARK(BM_ChangeToPageShown)
    ->ArgName("shape")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The job alone: the conversion and the sheet fitted to 800 x 600.
void BM_LiveJob(benchmark::State& state) {
  const LiveSettings settings = settingsFor(state.range(0) != 0, 50);
  const std::atomic<bool> stop{false};
  for (auto _ : state) benchmark::DoNotOptimize(makeLivePage(settings, QSize(800, 600), stop));
}
BENCHMARK(BM_LiveJob)->ArgName("shape")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zenbrio::bench::BenchRun run(argc, argv);
  if (!run.ready()) return 2;
  baseSettings();
  run.runAll();
  return 0;
}
