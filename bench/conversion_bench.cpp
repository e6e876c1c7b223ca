// The whole conversion of a 4000 x 3000 picture at 120 characters per line, from the click to
// the result file written (progress window and events included, the boxes and the preview
// not), and the drawing of its text on the preview pages and on a whole A4 sheet.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QWidget>
#include <random>

#include "bench_main.h"
#include "core/conversion/conversion_random.h"
#include "platform/iconv_code_page_932.h"
#include "platform/page/page_sheet.h"
#include "ui/main_window/conversion_job.h"
#include "ui/main_window/form_main.h"
#include "ui/preview/page_surface.h"
#include "ui/widgets/disabled_while.h"

namespace {

using namespace zenbrio;

// The level-1 kanji in code order, with ink rising from 135 to 1344 along the list.
CharDataBase levelOneDatabase() {
  CharDataBase dataBase;
  int count = 0;
  for (uint16_t code = 0x889f; count < 2965; ++code) {
    const std::optional<std::string> character = codePage932().decodeDoubleByte(code);
    if (!character) continue;
    dataBase.CharList.push_back(*character);
    dataBase.CharDots.push_back(static_cast<int16_t>(135 + count * 1209 / 2964));
    ++count;
  }
  dataBase.CharCount = 2965;
  dataBase.DotsMin = 135;
  dataBase.DotsMax = 1344;
  return dataBase;
}

QImage photo() {
  QImage image(4000, 3000, QImage::Format_RGB32);
  std::mt19937 generator(7);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) row[x] = 0xff000000u | (generator() & 0xffffffu);
  }
  return image;
}

WorkingState convertedState() {
  WorkingState state;
  state.BasePath = QDir::currentPath().toStdString();
  state.PictureName = "photo.jpg";
  state.Grid = *charGridFor(120, 4000, 3000);
  state.DataBase = levelOneDatabase();
  return state;
}

void BM_ConversionToFile(benchmark::State& run) {
  const QImage picture = photo();
  const WorkingState state = convertedState();
  ConversionRandom random;
  const ConversionRequest request{.dataBase = state.DataBase,
                                  .draw = [&random] { return random.draw(); }};
  QWidget mainWindow;
  mainWindow.show();
  for (auto _ : run) {
    const DisabledWhile converting(mainWindow);
    const ConversionResult result =
        convertToResultFile(picture, state.Grid, request, {state.BasePath, state.PictureName});
    if (!result.saved.written) run.SkipWithError("result file not written");
  }
}
BENCHMARK(BM_ConversionToFile)->Unit(benchmark::kMillisecond);

// The text of the benchmark's conversion: 120 characters by 90 lines of level-1 kanji.
CellText convertedText() {
  const WorkingState state = convertedState();
  CellText text;
  text.resize(state.Grid.NumLine, state.Grid.NumChar);
  for (int i = 0; i < state.Grid.NumLine; ++i)
    for (int j = 0; j < state.Grid.NumChar; ++j)
      text.at(i, j) = state.DataBase.CharList[static_cast<std::size_t>((i * 7 + j) % 2965)];
  return text;
}

void BM_ShowPage(benchmark::State& run) {
  const CellText text = convertedText();
  QWidget frame;
  PageSurface page(&frame);
  page.setSizeTwips(static_cast<int>(run.range(0)), static_cast<int>(run.range(1)));
  for (auto _ : run) page.showPage(text);
}
BENCHMARK(BM_ShowPage)->Args({8419, 5953})->Args({16838, 11906})->Unit(benchmark::kMillisecond);

void BM_SheetPdf(benchmark::State& run) {
  const CellText text = convertedText();
  for (auto _ : run) benchmark::DoNotOptimize(sheetPdf(text, true));
}
BENCHMARK(BM_SheetPdf)->Unit(benchmark::kMillisecond);

void BM_SheetPng(benchmark::State& run) {
  const CellText text = convertedText();
  for (auto _ : run) benchmark::DoNotOptimize(sheetPng(text, true));
}
BENCHMARK(BM_SheetPng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zenbrio::bench::BenchRun run(argc, argv);
  if (!run.ready()) return 2;
  QDir().mkdir(QStringLiteral("Results"));
  run.runAll();
  return 0;
}
