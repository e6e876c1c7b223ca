// The darkness phase on a 4000 x 3000 picture at 120 characters per line, whole and band by band,
// against a bare loop that sums the darkness of the same pixels; the ratio of the two comes from
// one run. The phase is timed as the standard conversion with the fewest characters, which
// adds next to nothing to it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "bench_timing.h"
#include "core/conversion/convert.h"

namespace {

using namespace zenbrio;
using bench::millisecondsOf;

struct Photo {
  Photo() : pixels(static_cast<std::size_t>(Width) * Height) {
    std::mt19937 generator(7);
    for (uint32_t& pixel : pixels) pixel = 0xff000000u | (generator() & 0xffffffu);
    grid.CellPixel = Width / 120;
    grid.NumChar = Width / grid.CellPixel;
    grid.NumLine = Height / grid.CellPixel;
  }
  PixelView view() const { return {Width, Height, Width, pixels.data()}; }
  static constexpr int Width = 4000;
  static constexpr int Height = 3000;
  std::vector<uint32_t> pixels;
  CharGrid grid;
  CharDataBase dataBase = bench::elevenCharacters();
};

const Photo& photo() {
  static const Photo instance;
  return instance;
}

void darknessPhase() {
  const Photo& p = photo();
  const Conversion conversion = convert(p.view(), p.grid, bench::standardRequest(p.dataBase));
  benchmark::DoNotOptimize(conversion.darkness.DarkMax);
}

// The same phase fed one cell line of pixel rows at a time, as a decoder hands them out.
void bandByBand() {
  const Photo& p = photo();
  CellLineConverter converter(p.grid, bench::standardRequest(p.dataBase));
  for (int i = 0; i < p.grid.NumLine; ++i)
    converter.addCellLine(rowsOf(p.view(), i * p.grid.CellPixel, p.grid.CellPixel));
  benchmark::DoNotOptimize(converter.finish().darkness.DarkMax);
}

// The same pixels of the grid, summed row by row with nothing else to do.
void bareLoop() {
  const Photo& p = photo();
  const int width = p.grid.usedWidth();
  const int height = p.grid.usedHeight();
  uint64_t sum = 0;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = p.pixels.data() + static_cast<std::size_t>(y) * Photo::Width;
    uint32_t rowSum = 0;
    for (int x = 0; x < width; ++x) rowSum += static_cast<uint32_t>(darknessOf(row[x]));
    sum += rowSum;
  }
  benchmark::DoNotOptimize(sum);
}

void BM_DarknessPhase(benchmark::State& run) {
  photo();
  for (auto _ : run) darknessPhase();
}
BENCHMARK(BM_DarknessPhase)->Unit(benchmark::kMillisecond);

void BM_DarknessBandByBand(benchmark::State& run) {
  photo();
  for (auto _ : run) bandByBand();
}
BENCHMARK(BM_DarknessBandByBand)->Unit(benchmark::kMillisecond);

void BM_BareLoop(benchmark::State& run) {
  photo();
  for (auto _ : run) bareLoop();
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond);

// Both loops in turn in every iteration, so that they meet the same machine load.
void BM_DarknessAgainstBareLoop(benchmark::State& run) {
  photo();
  double phase = 0;
  double loop = 0;
  for (auto _ : run) {
    phase += millisecondsOf(darknessPhase);
    loop += millisecondsOf(bareLoop);
  }
  run.counters["phase_ms"] = phase / static_cast<double>(run.iterations());
  run.counters["bare_ms"] = loop / static_cast<double>(run.iterations());
  run.counters["ratio"] = phase / loop;
}
BENCHMARK(BM_DarknessAgainstBareLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
