// The command's conversion of a 4000 x 3000 JPEG at 120 characters: streamed band by band as
// zenbrio-convert does it, against decoding the whole picture first and converting it then, and
// against decoding alone, which no conversion can beat.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <random>

#include "bench_timing.h"
#include "cli/picture_conversion.h"
#include "core/charset/char_groups.h"
#include "core/conversion/convert.h"
#include "platform/iconv_code_page_932.h"
#include "platform/picture/band_decoder.h"
#include "platform/picture/picture_decoder.h"

namespace {

using namespace zenbrio;

constexpr int Width = 4000;
constexpr int Height = 3000;
constexpr int Target = 120;

// A photograph-like picture: smooth light with grain, which JPEG compresses as it does photos.
QImage photograph() {
  QImage picture(Width, Height, QImage::Format_RGB32);
  std::mt19937 generator(11);
  for (int y = 0; y < Height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
    for (int x = 0; x < Width; ++x) {
      const int grain = static_cast<int>(generator() % 32);
      const int r = (x * 200 / Width + grain) & 0xff;
      const int g = (y * 200 / Height + grain) & 0xff;
      const int b = ((x + y) * 100 / (Width + Height) + grain) & 0xff;
      row[x] = 0xff000000u | static_cast<uint32_t>(r << 16 | g << 8 | b);
    }
  }
  return picture;
}

struct Fixture {
  Fixture() : path((folder.path() + QStringLiteral("/photo.jpg")).toStdString()) {
    photograph().save(QString::fromStdString(path), "JPEG", 90);
    dataBase = formCharList(GroupChecks{}, codePage932());
    for (int i = 0; i < dataBase.CharCount; ++i)
      dataBase.CharDots[static_cast<std::size_t>(i)] = static_cast<int16_t>(i % 3000);
    dataBase.DotsMin = 0;
    dataBase.DotsMax = 2999;
  }
  QTemporaryDir folder;
  std::string path;
  CharDataBase dataBase;
};

const Fixture& fixture() {
  static const Fixture instance;
  return instance;
}

void BM_StreamedConversion(benchmark::State& run) {
  const Fixture& f = fixture();
  const cli::RunSettings settings{
      .target = {.given = Target, .terminal = std::nullopt, .box = std::nullopt},
      .conversion = {.dataBase = &f.dataBase}};
  for (auto _ : run)
    benchmark::DoNotOptimize(cli::convertPicture(PictureBytes::ofFile(f.path), settings));
}
BENCHMARK(BM_StreamedConversion)->Unit(benchmark::kMillisecond);

// Decoding into a whole picture and converting it afterwards, as the window does.
void BM_WholePictureThenConversion(benchmark::State& run) {
  const Fixture& f = fixture();
  for (auto _ : run) {
    const PictureFile file = readPictureFile(QString::fromStdString(f.path));
    const CharGrid grid = *charGridFor(Target, Width, Height);
    benchmark::DoNotOptimize(
        convert(pixelViewOf(file.picture), grid, bench::standardRequest(f.dataBase)));
  }
}
BENCHMARK(BM_WholePictureThenConversion)->Unit(benchmark::kMillisecond);

void BM_DecodeAlone(benchmark::State& run) {
  const Fixture& f = fixture();
  for (auto _ : run) {
    const OpenedPicture opened = openPictureFile(f.path);
    while (opened.decoder->next(Width / Target).height > 0) {
    }
    benchmark::DoNotOptimize(opened.decoder->complete());
  }
}
BENCHMARK(BM_DecodeAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
