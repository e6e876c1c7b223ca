// Building the database of all seven groups (6699 glyphs) through the real button, against a
// bare loop that only draws and counts the same glyphs on the same kind of canvas.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <memory>

#include "bench_main.h"
#include "core/charset/char_groups.h"
#include "core/database/database_builder.h"
#include "platform/glyphs/glyph_canvas.h"
#include "platform/iconv_code_page_932.h"
#include "ui/main_window/form_main.h"

namespace {

using Clock = std::chrono::steady_clock;

// Presses the default button (or the only one) of every message box as soon as it is shown,
// so that the figures hold no waiting.
class DefaultAnswerer : public QObject {
 protected:
  // Installed on the application, so it sees the events of every object; whatever is not a message
  // box fails the cast and passes through.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    // The click waits for the event loop, so the box has finished handling its Show event first.
    // With the box as context, the call is dropped if the box is gone by then.
    if (box && event->type() == QEvent::Show)
      QTimer::singleShot(0, box, [box] {
        QAbstractButton* press = box->defaultButton();
        (press ? press : box->buttons().first())->click();
      });
    return false;
  }
};

// Built on the first call, which must come after BenchRun has made the application and the
// temporary current folder, since CharDataBase is created relative to it. main deletes the form,
// so nothing may call this afterwards.
zenbrio::FormMain& mainWindow() {
  static zenbrio::FormMain* form = [] {
    QDir().mkdir(QStringLiteral("CharDataBase"));
    auto* created = new zenbrio::FormMain;
    created->Load();
    for (QCheckBox* box : created->findChildren<QCheckBox*>()) box->setChecked(true);
    return created;
  }();
  return *form;
}

double buildSeconds() {
  zenbrio::FormMain& form = mainWindow();
  // Removed before the clock starts, so that no file of an earlier round is there when the button
  // is pressed.
  QFile::remove(QStringLiteral("CharDataBase/") + form.CharDataBaseName());
  const Clock::time_point start = Clock::now();
  form.findChild<QPushButton*>(QStringLiteral("CommandCharSet"))->click();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Triggered after the time is taken, so that getting the form ready for the next round is not
  // counted.
  form.findChild<QAction*>(QStringLiteral("MnCharReSetting"))->trigger();
  return seconds;
}

const std::vector<QString>& allCharacters() {
  static const std::vector<QString> characters = [] {
    std::vector<QString> list;
    // The dereference relies on every selected code having a character in code page 932.
    for (uint16_t code : zenbrio::selectionCodes({1, 1, 1, 1, 1, 1, 1}))
      list.push_back(QString::fromStdString(*zenbrio::codePage932().decodeDoubleByte(code)));
    return list;
  }();
  return characters;
}

double bareLoopSeconds() {
  zenbrio::GlyphCanvas canvas;
  // The font is set before the clock starts, which leaves its setup out of the figure.
  canvas.setFont(QStringLiteral("ＭＳ ゴシック"), 40);
  long ink = 0;
  const Clock::time_point start = Clock::now();
  for (const QString& character : allCharacters()) {
    canvas.draw(character);
    ink += zenbrio::countInk(canvas.pixels());
  }
  benchmark::DoNotOptimize(ink);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The first build of a run also renders every glyph for the first time.
void BM_FirstBuildOfTheRun(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(buildSeconds());
}

void BM_DatabaseBuild(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(buildSeconds());
}

void BM_BareLoop(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(bareLoopSeconds());
}

// Takes the two in turn, so that a change in machine load touches both sums.
void BM_BuildAgainstBareLoop(benchmark::State& state) {
  double bare = 0, build = 0;
  for (auto _ : state) {
    bare += bareLoopSeconds();
    build += buildSeconds();
  }
  // The sums are seconds, and kAvgIterations divides them by the iterations: 2 s bare and 3 s
  // build over 4 iterations show 500 ms, 750 ms and a ratio of 1.5.
  state.counters["bare_ms"] = benchmark::Counter(bare * 1000, benchmark::Counter::kAvgIterations);
  state.counters["build_ms"] = benchmark::Counter(build * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = build / bare;
}

// Stays registered first and runs once, because a build before it would already have rendered the
// glyphs.
BENCHMARK(BM_FirstBuildOfTheRun)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatabaseBuild)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoop)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAgainstBareLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zenbrio::bench::BenchRun run(argc, argv);
  DefaultAnswerer answerer;
  QApplication::instance()->installEventFilter(&answerer);
  if (!run.ready()) return 2;
  run.runAll();
  // Must happen here, while the application inside run still exists, as widgets may not outlive
  // it.
  delete &mainWindow();
  return 0;
}
