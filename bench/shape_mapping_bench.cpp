// A 4000 x 3000 photograph at 120 characters per line, converted after decoding by ink and by
// shape (darkness, brightness and mapping; by shape on every thread allowed and on one), and the
// measuring of the glyph layouts of all 6699 characters that a conversion by shape needs once per
// database.
#include <benchmark/benchmark.h>

#include <QImage>

#include "bench_main.h"
#include "core/conversion/conversion_random.h"
#include "core/conversion/convert.h"
#include "core/grid/char_grid.h"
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

struct Photograph {
  QImage picture = photograph();
  CharDataBase dataBase = bench::measuredDatabase(GroupChecks{});
  CharGrid grid = *charGridFor(120, 4000, 3000);
};

void BM_ConvertByInk(benchmark::State& run) {
  const Photograph photo;
  ConversionRandom random;
  const ConversionRequest request{.dataBase = photo.dataBase,
                                  .draw = [&random] { return random.draw(); }};
  for (auto _ : run)
    benchmark::DoNotOptimize(convert(pixelViewOf(photo.picture), photo.grid, request));
}
BENCHMARK(BM_ConvertByInk)->Unit(benchmark::kMillisecond);

// On the threads the machine allows, and on one.
void BM_ConvertByShape(benchmark::State& run) {
  const Photograph photo;
  const GlyphLayouts layouts = measureGlyphLayouts(photo.dataBase);
  const ConversionRequest request{.dataBase = photo.dataBase,
                                  .byShape = ShapeRequest(layouts),
                                  .threads = static_cast<int>(run.range(0))};
  for (auto _ : run)
    benchmark::DoNotOptimize(convert(pixelViewOf(photo.picture), photo.grid, request));
}
BENCHMARK(BM_ConvertByShape)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
