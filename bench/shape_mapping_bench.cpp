// A 4000 x 3000 photograph at 120 characters per line, converted after decoding by ink and by
// shape (darkness, brightness and mapping), and the measuring of the glyph layouts of all
// 6699 characters that a conversion by shape needs once per database.
#include <benchmark/benchmark.h>

#include <QImage>

#include "bench_main.h"
#include "core/conversion/conversion_random.h"
#include "core/conversion/darkness.h"
#include "core/conversion/mapping.h"
#include "core/grid/char_grid.h"
#include "core/shape/shape_mapping.h"
#include "measured_database.h"
#include "platform/glyphs/glyph_layout_meter.h"
#include "platform/picture/picture_decoder.h"

namespace {

using namespace zenbrio;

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
  CharDataBase dataBase = bench::measuredDatabase(GroupChecks{});
  CharGrid grid = *charGridFor(120, 4000, 3000);
  DarknessRange measure() const {
    NoProgress progress;
    const CellDarkness darkness = measureDarkness(pixelViewOf(picture), grid, progress);
    return applyBrightness(measuredRange(darkness), 50);
  }
};

void BM_ConvertByInk(benchmark::State& run) {
  Conversion conversion;
  ConversionRandom random;
  NoProgress progress;
  for (auto _ : run) {
    const CellDarkness darkness =
        measureDarkness(pixelViewOf(conversion.picture), conversion.grid, progress);
    const DarknessRange range = applyBrightness(measuredRange(darkness), 50);
    benchmark::DoNotOptimize(
        mapCells(darkness, range, conversion.dataBase, [&random] { return random.draw(); }));
  }
}
BENCHMARK(BM_ConvertByInk)->Unit(benchmark::kMillisecond);

void BM_ConvertByShape(benchmark::State& run) {
  Conversion conversion;
  const GlyphLayouts layouts = measureGlyphLayouts(conversion.dataBase);
  for (auto _ : run)
    benchmark::DoNotOptimize(mapCellsByShape(pixelViewOf(conversion.picture), conversion.grid,
                                             conversion.measure(), conversion.dataBase, layouts));
}
BENCHMARK(BM_ConvertByShape)->Unit(benchmark::kMillisecond);

void BM_MeasureGlyphLayouts(benchmark::State& run) {
  const CharDataBase dataBase = bench::measuredDatabase(GroupChecks{1, 1, 1, 1, 1, 1, 1});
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
