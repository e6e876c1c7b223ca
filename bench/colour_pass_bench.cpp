// The pass over the pixels of a 4000 x 3000 picture at 120 characters per line, fed cell line by
// cell line as the command's decoder hands them out, each line just written to a band as a
// decoder writes it: the darkness alone (the standard way without colour) beside the darkness
// with the colour blocks that two colours a cell are fitted to, both in turn in one run for
// their ratio, and the copies into the band alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench_timing.h"
#include "core/conversion/convert.h"

namespace {

using namespace zenbrio;
using bench::millisecondsOf;

// Smooth shades with grain, so that the bytes are not all alike.
struct Photo {
  Photo() : pixels(static_cast<std::size_t>(Width) * Height) {
    std::mt19937 generator(7);
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) {
        const uint32_t grain = generator() & 0x0f0f0fu;
        const uint32_t red = static_cast<uint32_t>(x * 200 / Width);
        const uint32_t green = static_cast<uint32_t>(y * 200 / Height);
        const uint32_t blue = static_cast<uint32_t>((x + y) * 100 / (Width + Height));
        pixels[static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)] =
            0xff000000u | ((red << 16 | green << 8 | blue) + grain);
      }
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
  GlyphLayouts layouts;  // the pass reads none of them
};

const Photo& photo() {
  static const Photo instance;
  return instance;
}

// Cell line `line` of the photo copied into `band`, so that the pass reads it from the cache.
PixelView bandOf(const Photo& p, int line, std::vector<uint32_t>& band) {
  const std::size_t size = static_cast<std::size_t>(Photo::Width) * p.grid.CellPixel;
  band.resize(size);
  const uint32_t* from =
      p.pixels.data() + static_cast<std::size_t>(line) * p.grid.CellPixel * Photo::Width;
  std::copy(from, from + size, band.begin());
  return {Photo::Width, p.grid.CellPixel, Photo::Width, band.data()};
}

void copies() {
  const Photo& p = photo();
  std::vector<uint32_t> band;
  for (int i = 0; i < p.grid.NumLine; ++i) benchmark::DoNotOptimize(bandOf(p, i, band).pixels);
}

void pass(bool colour) {
  const Photo& p = photo();
  ConversionRequest request = bench::standardRequest(p.dataBase);
  if (colour) request.colourPairs.emplace(p.layouts);
  CellLineConverter converter(p.grid, request);
  std::vector<uint32_t> band;
  for (int i = 0; i < p.grid.NumLine; ++i) converter.addCellLine(bandOf(p, i, band));
  benchmark::DoNotOptimize(converter.lines());
}

void BM_BandCopies(benchmark::State& run) {
  photo();
  for (auto _ : run) copies();
}
BENCHMARK(BM_BandCopies)->Unit(benchmark::kMillisecond);

void BM_DarknessPass(benchmark::State& run) {
  photo();
  for (auto _ : run) pass(false);
}
BENCHMARK(BM_DarknessPass)->Unit(benchmark::kMillisecond);

void BM_ColourBlocksPass(benchmark::State& run) {
  photo();
  for (auto _ : run) pass(true);
}
BENCHMARK(BM_ColourBlocksPass)->Unit(benchmark::kMillisecond);

// Both in turn in every iteration, so that they meet the same machine load.
void BM_ColourAgainstDarkness(benchmark::State& run) {
  photo();
  double darkness = 0;
  double colour = 0;
  for (auto _ : run) {
    darkness += millisecondsOf([] { pass(false); });
    colour += millisecondsOf([] { pass(true); });
  }
  run.counters["darkness_ms"] = darkness / static_cast<double>(run.iterations());
  run.counters["colour_ms"] = colour / static_cast<double>(run.iterations());
  run.counters["ratio"] = colour / darkness;
}
BENCHMARK(BM_ColourAgainstDarkness)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
