// The window's steps as a user times them, each in a process of its own so that first-time
// costs count as they do for a user: every group's database built (from the press of "はい" to
// the completion box), a picture opened (from the dialog's choice to the new caption painted),
// and "変換実行" (from the click to the box "作成完了"). bench/window-against-command runs it
// beside the command on the same work.
//   window_steps_bench --benchmark_filter=FirstBuild
//   window_steps_bench --benchmark_filter=OpenThenConvert   (with ZENBRIO_BENCH_PICTURE set)
//   window_steps_bench --benchmark_filter=SaveWebPage       (the same, then
//   "HTMLファイルに保存...",
//                                                             which fits the cells' ink and paper)
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <vector>

#include "bench_main.h"
#include "ui/dialogs/file_dialog.h"
#include "ui/main_window/form_main.h"

namespace {

using Clock = std::chrono::steady_clock;

// Presses the default button of every message box once it is shown, noting when each box
// appeared and when it was answered, in order.
class BoxTimes : public QObject {
 public:
  std::vector<Clock::time_point> shown;
  std::vector<Clock::time_point> answered;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box && event->type() == QEvent::Show) {
      shown.push_back(Clock::now());
      QTimer::singleShot(0, box, [this, box] {
        QAbstractButton* press = box->defaultButton();
        answered.push_back(Clock::now());
        (press ? press : box->buttons().first())->click();
      });
    }
    return false;
  }
};

BoxTimes& boxTimes() {
  static BoxTimes times;
  return times;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

std::unique_ptr<zenbrio::FormMain>& window() {
  static std::unique_ptr<zenbrio::FormMain> form;
  return form;
}

zenbrio::FormMain& startedWindow() {
  QDir().mkdir(QStringLiteral("CharDataBase"));
  window() = std::make_unique<zenbrio::FormMain>();
  window()->Load();
  QApplication::processEvents();
  return *window();
}

void BM_FirstBuild(benchmark::State& state) {
  zenbrio::FormMain& form = startedWindow();
  for (QCheckBox* box : form.findChildren<QCheckBox*>()) box->setChecked(true);
  for (auto _ : state) {
    // The question is answered, then the build runs up to the completion box.
    form.findChild<QPushButton*>(QStringLiteral("CommandCharSet"))->click();
    const BoxTimes& times = boxTimes();
    if (times.shown.size() != 2) state.SkipWithError("not the question and the completion box");
    state.SetIterationTime(millisecondsBetween(times.answered.front(), times.shown.back()) / 1000);
  }
}
BENCHMARK(BM_FirstBuild)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenThenConvert(benchmark::State& state) {
  const QString picture = qEnvironmentVariable("ZENBRIO_BENCH_PICTURE");
  const QString dataBase = qEnvironmentVariable("ZENBRIO_BENCH_DATABASE");
  if (picture.isEmpty() || dataBase.isEmpty()) {
    state.SkipWithError("ZENBRIO_BENCH_PICTURE and ZENBRIO_BENCH_DATABASE name the work");
    return;
  }
  QDir().mkdir(QStringLiteral("CharDataBase"));
  QFile::copy(dataBase, QStringLiteral("CharDataBase/＊＊＊＊＊＊＊.dat"));
  zenbrio::FormMain& form = startedWindow();
  form.findChild<QPushButton*>(QStringLiteral("CommandCharSet"))->click();
  double open = 0;
  double convert = 0;
  for (auto _ : state) {
    zenbrio::FileDialog::instance().setNextFileName(picture);
    const Clock::time_point chosen = Clock::now();
    form.findChild<QAction*>(QStringLiteral("MnLoadPicture"))->trigger();
    // The new caption and the thumbnail reach the screen.
    form.repaint();
    QApplication::processEvents();
    open = millisecondsBetween(chosen, Clock::now());
    form.findChild<QLineEdit*>(QStringLiteral("TextNumChar"))->setText(QStringLiteral("120"));
    QApplication::processEvents();
    const Clock::time_point clicked = Clock::now();
    form.findChild<QPushButton*>(QStringLiteral("CommandConvert"))->click();
    convert = millisecondsBetween(clicked, boxTimes().shown.back());
    state.SetIterationTime((open + convert) / 1000);
  }
  state.counters["open_ms"] = open;
  state.counters["convert_ms"] = convert;
}
BENCHMARK(BM_OpenThenConvert)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the choice of the file to the page written, its ink and paper fitted then.
void BM_SaveWebPage(benchmark::State& state) {
  const QString picture = qEnvironmentVariable("ZENBRIO_BENCH_PICTURE");
  const QString dataBase = qEnvironmentVariable("ZENBRIO_BENCH_DATABASE");
  if (picture.isEmpty() || dataBase.isEmpty()) {
    state.SkipWithError("ZENBRIO_BENCH_PICTURE and ZENBRIO_BENCH_DATABASE name the work");
    return;
  }
  QDir().mkdir(QStringLiteral("CharDataBase"));
  QFile::copy(dataBase, QStringLiteral("CharDataBase/＊＊＊＊＊＊＊.dat"));
  zenbrio::FormMain& form = startedWindow();
  form.findChild<QPushButton*>(QStringLiteral("CommandCharSet"))->click();
  zenbrio::FileDialog::instance().setNextFileName(picture);
  form.findChild<QAction*>(QStringLiteral("MnLoadPicture"))->trigger();
  form.findChild<QLineEdit*>(QStringLiteral("TextNumChar"))->setText(QStringLiteral("120"));
  QApplication::processEvents();
  form.findChild<QPushButton*>(QStringLiteral("CommandConvert"))->click();
  QAction* save = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->objectName().startsWith(QStringLiteral("FormPreView")))
      save = top->findChild<QAction*>(QStringLiteral("MnSaveHtml"));
  if (!save) {
    state.SkipWithError("no preview");
    return;
  }
  const QString page = QDir::current().absoluteFilePath(QStringLiteral("page.html"));
  for (auto _ : state) {
    QFile::remove(page);
    zenbrio::FileDialog::instance().setNextFileName(page);
    const Clock::time_point chosen = Clock::now();
    save->trigger();
    state.SetIterationTime(millisecondsBetween(chosen, Clock::now()) / 1000);
    if (!QFile::exists(page)) state.SkipWithError("no page written");
  }
}
BENCHMARK(BM_SaveWebPage)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zenbrio::bench::BenchRun run(argc, argv);
  QApplication::instance()->installEventFilter(&boxTimes());
  if (!run.ready()) return 2;
  run.runAll();
  window().reset();
  return 0;
}
