// A 12-megapixel photograph (4000 x 3000 JPEG): Qt's decode of the whole picture from a copy of
// the file in memory, as pictures were read before, against the band decoder reading the file
// in pieces while the darkness of every cell row at 120 characters per line is measured (the
// standard conversion with the fewest characters). Both
// in turn in every iteration of the last benchmark, so that they meet the same machine load.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "bench_timing.h"
#include "core/conversion/convert.h"
#include "core/grid/char_grid.h"
#include "platform/picture/band_decoder.h"
#include "platform/picture/picture_decoder.h"

namespace {

using namespace zenbrio;
using bench::millisecondsOf;

constexpr int Width = 4000;
constexpr int Height = 3000;
constexpr int CharsPerLine = 120;
const char* const PhotoPath = "photo_12mp.jpg";

// Smooth shapes and fine texture, something like a photograph to the encoder.
void writePhoto() {
  QImage photo(Width, Height, QImage::Format_RGB32);
  for (int y = 0; y < Height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < Width; ++x) {
      const double wave = std::sin(x * 0.004) * std::cos(y * 0.006);
      const int texture = ((x * 7 + y * 13) ^ (x * y)) & 15;
      const int red = static_cast<int>(128 + 100 * wave) + texture;
      const int green = static_cast<int>(96 + 80 * std::sin((x + y) * 0.002)) + texture;
      const int blue = 255 * y / Height;
      row[x] = qRgb(std::clamp(red, 0, 255), std::clamp(green, 0, 255), blue);
    }
  }
  photo.save(QString::fromLatin1(PhotoPath), "JPEG", 90);
}

void qtDecodeAlone() {
  QFile file(QString::fromLatin1(PhotoPath));
  if (!file.open(QIODevice::ReadOnly)) return;
  QByteArray bytes = file.readAll();
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer);
  const QImage picture = reader.read().convertToFormat(QImage::Format_RGB32);
  benchmark::DoNotOptimize(picture.constBits());
}

// Each cell row measured as soon as its pixel rows are decoded.
void bandDecodeWithDarkness() {
  const OpenedPicture opened = openPictureFile(PhotoPath);
  if (!opened.decoder) return;
  BandDecoder& decoder = *opened.decoder;
  const CharGrid grid = *charGridFor(CharsPerLine, decoder.width(), decoder.height());
  static const CharDataBase dataBase = bench::elevenCharacters();
  CellLineConverter converter(grid, bench::standardRequest(dataBase));
  for (int i = 0; i < grid.NumLine; ++i) converter.addCellLine(decoder.next(grid.CellPixel));
  benchmark::DoNotOptimize(converter.finish().darkness.DarkMax);
}

void windowDecode() {
  const PictureFile file = readPictureFile(QString::fromLatin1(PhotoPath));
  benchmark::DoNotOptimize(file.picture.constBits());
}

void BM_QtDecodeAlone(benchmark::State& run) {
  for (auto _ : run) qtDecodeAlone();
}
BENCHMARK(BM_QtDecodeAlone)->Unit(benchmark::kMillisecond);

void BM_BandDecodeWithDarkness(benchmark::State& run) {
  for (auto _ : run) bandDecodeWithDarkness();
}
BENCHMARK(BM_BandDecodeWithDarkness)->Unit(benchmark::kMillisecond);

void BM_WindowDecode(benchmark::State& run) {
  for (auto _ : run) windowDecode();
}
BENCHMARK(BM_WindowDecode)->Unit(benchmark::kMillisecond);

void BM_BandsWithDarknessAgainstQtDecode(benchmark::State& run) {
  double bands = 0;
  double qt = 0;
  for (auto _ : run) {
    bands += millisecondsOf(bandDecodeWithDarkness);
    qt += millisecondsOf(qtDecodeAlone);
  }
  run.counters["bands_and_darkness_ms"] = bands / static_cast<double>(run.iterations());
  run.counters["qt_decode_ms"] = qt / static_cast<double>(run.iterations());
  run.counters["ratio"] = bands / qt;
}
BENCHMARK(BM_BandsWithDarknessAgainstQtDecode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  writePhoto();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  QFile::remove(QString::fromLatin1(PhotoPath));
  return 0;
}
