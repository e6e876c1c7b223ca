// A 4000 x 3000 photograph at 120 characters per line, converted after decoding by ink and by
// shape (darkness, brightness and mapping), and the measuring of the glyph layouts of all
// 6699 characters that a conversion by shape needs once per database.
#include <benchmark/benchmark.h>

#include <QImage>

#include "bench_main.h"
#include "core/char_groups.h"
#include "core/conversion_random.h"
#include "core/darkness.h"
#include "core/database_builder.h"
#include "core/database_file.h"
#include "core/mapping.h"
#include "core/shape_mapping.h"
#include "platform/font_substitution.h"
#include "platform/glyph_canvas.h"
#include "platform/glyph_layout_meter.h"
#include "platform/iconv_code_page_932.h"
#include "platform/picture_decoder.h"

namespace {

using namespace zenbrio;

// The database of the ticked groups, measured as "文字種類決定" measures it.
WorkingState measuredDatabase(const GroupChecks& checks) {
  WorkingState state;
  formCharList(checks, codePage932(), state);
  GlyphCanvas canvas;
  canvas.setFont(MsGothic, 40);
  resetInkRange(state);
  for (int j = 0; j < state.CharCount; ++j) {
    canvas.draw(QString::fromStdString(state.CharList[static_cast<std::size_t>(j)]));
    recordInk(state, j, static_cast<int16_t>(countInk(canvas.pixels())));
  }
  sortByInk(state);
  return state;
}

// The cat of the fixtures, enlarged to 12 megapixels.
QImage photograph() {
  return decodePicture(QStringLiteral(ZENBRIO_SOURCE_DIR "/tests/fixtures/cat.jpg"))
      .scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGB32);
}

class NoProgress final : public DarknessProgress {
 public:
  void lineStarted(int) override {}
  void letEventsRun() override {}
};

struct Conversion {
  QImage picture = photograph();
  WorkingState state = measuredDatabase(GroupChecks{});
  Conversion() {
    state.CellPixel = static_cast<int16_t>(4000 / 120);
    state.NumChar = static_cast<int16_t>(4000 / state.CellPixel);
    state.NumLine = static_cast<int16_t>(3000 / state.CellPixel);
  }
  void measure() {
    NoProgress progress;
    measureDarkness(state, pixelViewOf(picture), progress);
    applyBrightness(state, 50);
  }
};

void BM_ConvertByInk(benchmark::State& run) {
  Conversion conversion;
  ConversionRandom random;
  for (auto _ : run) {
    conversion.measure();
    mapCells(conversion.state, [&random] { return random.draw(); });
  }
}
BENCHMARK(BM_ConvertByInk)->Unit(benchmark::kMillisecond);

void BM_ConvertByShape(benchmark::State& run) {
  Conversion conversion;
  const CharDataBase dataBase = charDataBaseOf(conversion.state);
  const GlyphLayouts layouts = measureGlyphLayouts(dataBase);
  const WorkingState& state = conversion.state;
  for (auto _ : run) {
    conversion.measure();
    benchmark::DoNotOptimize(mapCellsByShape(pixelViewOf(conversion.picture),
                                             {state.CellPixel, state.NumChar, state.NumLine},
                                             {state.DarkMax, state.DarkMin}, dataBase, layouts));
  }
}
BENCHMARK(BM_ConvertByShape)->Unit(benchmark::kMillisecond);

void BM_MeasureGlyphLayouts(benchmark::State& run) {
  const CharDataBase dataBase = charDataBaseOf(measuredDatabase(GroupChecks{1, 1, 1, 1, 1, 1, 1}));
  for (auto _ : run) benchmark::DoNotOptimize(measureGlyphLayouts(dataBase));
}
BENCHMARK(BM_MeasureGlyphLayouts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zenbrio::bench::BenchRun run(argc, argv);
  if (!run.ready()) return 2;
  run.runAll();
  return 0;
}
