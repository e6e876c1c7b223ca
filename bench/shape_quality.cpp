// How closely the converted text looks like its picture, for both ways of choosing characters:
// the text is drawn with the database's own glyphs, each scaled to its cell, the picture's used
// area taken as grey, both blurred by a Gaussian of a quarter and of half a cell, and compared
// by SSIM. Prints one line per picture and target; not a Google Benchmark run.
//   shape_quality [--fit band,contrast,tone,blur,structure,reach,sweeps] [picture ...]
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/conversion/convert.h"
#include "grey_image.h"
#include "measured_database.h"
#include "platform/glyphs/font_substitution.h"
#include "platform/glyphs/glyph_canvas.h"
#include "platform/glyphs/glyph_layout_meter.h"
#include "platform/picture/picture_decoder.h"

namespace {

using namespace zenbrio;
using zenbrio::bench::GreyImage;

// The ink pixels of each character's glyph canvas, 55 x 55, in database order.
using GlyphBitmap = std::vector<unsigned char>;

struct Database {
  CharDataBase dataBase;
  std::vector<GlyphBitmap> bitmaps;
};

GlyphBitmap inkOf(const PixelView& glyph) {
  GlyphBitmap ink;
  for (int y = 0; y < GlyphSide; ++y)
    for (int x = 0; x < GlyphSide; ++x) ink.push_back(redOf(glyph.at(x, y)) == 0 ? 1 : 0);
  return ink;
}

// The level-1 kanji database with the glyph of each character.
Database kanjiDatabase() {
  Database db{bench::measuredDatabase(GroupChecks{}), {}};
  GlyphCanvas canvas;
  canvas.setFont(MsGothic, 40);
  for (const std::string& character : db.dataBase.CharList) {
    canvas.draw(QString::fromStdString(character));
    db.bitmaps.push_back(inkOf(canvas.pixels()));
  }
  return db;
}

// The lightness of cell pixel `d` of a glyph scaled to `cell` pixels: the share of white among
// the canvas pixels that fall on it.
float scaledWhite(const GlyphBitmap& ink, int cell, int dx, int dy) {
  const auto span = [cell](int d, int& from, int& to) {
    from = d * GlyphSide / cell;
    to = std::max(from + 1, (d + 1) * GlyphSide / cell);
  };
  int x0, x1, y0, y1;
  span(dx, x0, x1);
  span(dy, y0, y1);
  int black = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      black += ink[static_cast<std::size_t>(y) * GlyphSide + static_cast<std::size_t>(x)];
  return 1.f - static_cast<float>(black) / static_cast<float>((x1 - x0) * (y1 - y0));
}

GreyImage renderText(const CellText& text, int cell, const Database& db) {
  GreyImage out(text.chars() * cell, text.lines() * cell);
  for (int i = 0; i < text.lines(); ++i)
    for (int j = 0; j < text.chars(); ++j) {
      const std::vector<std::string>& list = db.dataBase.CharList;
      const auto at = std::find(list.begin(), list.end(), text.value(i, j));
      const GlyphBitmap& ink = db.bitmaps[static_cast<std::size_t>(at - list.begin())];
      for (int dy = 0; dy < cell; ++dy)
        for (int dx = 0; dx < cell; ++dx)
          out.at(j * cell + dx, i * cell + dy) = scaledWhite(ink, cell, dx, dy);
    }
  return out;
}

GreyImage lumaOf(const PixelView& picture, const CharGrid& grid) {
  GreyImage out(grid.usedWidth(), grid.usedHeight());
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const uint32_t p = picture.at(x, y);
      out.at(x, y) =
          static_cast<float>((0.299 * redOf(p) + 0.587 * greenOf(p) + 0.114 * blueOf(p)) / 255.0);
    }
  return out;
}

struct Texts {
  CellText standard;
  CellText shape;
};

Texts convertBothWays(const Database& db, const PixelView& picture, const CharGrid& grid,
                      const GlyphLayouts& layouts, const ShapeFit& fit) {
  ConversionRequest request;  // by ink: the first conversion after a start
  request.dataBase = &db.dataBase;
  const CellText standard = convert(picture, grid, request).text;
  request.fit = Fit::Shape;
  request.layouts = &layouts;
  request.shape = fit;
  return {standard, convert(picture, grid, request).text};
}

double blurredSsim(const GreyImage& picture, const GreyImage& text, double sigma) {
  return bench::ssim(bench::gaussianBlur(picture, sigma), bench::gaussianBlur(text, sigma));
}

struct Sums {
  double standard[2] = {0, 0};
  double shape[2] = {0, 0};
  int rows = 0;
  bool everyRowBetter = true;
};

void measurePicture(const QString& path, const Database& db, const GlyphLayouts& layouts,
                    const ShapeFit& fit, Sums& sums) {
  const QImage image = decodePicture(path);
  if (image.isNull()) {
    std::fprintf(stderr, "cannot decode %s\n", qPrintable(path));
    return;
  }
  const PixelView picture = pixelViewOf(image);
  for (int target : {40, 120}) {
    const CharGrid grid = *charGridFor(target, picture.width, picture.height);
    const Texts texts = convertBothWays(db, picture, grid, layouts, fit);
    const GreyImage grey = lumaOf(picture, grid);
    const GreyImage standard = renderText(texts.standard, grid.CellPixel, db);
    const GreyImage shape = renderText(texts.shape, grid.CellPixel, db);
    std::printf("%-14s %4d %3d |", qPrintable(QFileInfo(path).fileName()), target, grid.CellPixel);
    for (int s = 0; s < 2; ++s) {
      const double sigma = grid.CellPixel * (s == 0 ? 0.25 : 0.5);
      const double a = blurredSsim(grey, standard, sigma), b = blurredSsim(grey, shape, sigma);
      std::printf(" %6.3f %6.3f %5.2fx |", a, b, b / a);
      sums.standard[s] += a;
      sums.shape[s] += b;
      if (s == 0 ? b < a : b < a - 0.02) sums.everyRowBetter = false;
    }
    std::printf("\n");
    ++sums.rows;
  }
}

ShapeFit fitFrom(const char* text) {
  ShapeFit fit;
  std::sscanf(text, "%lf,%lf,%lf,%lf,%lf,%lf,%d", &fit.band, &fit.contrast, &fit.tone, &fit.blur,
              &fit.structure, &fit.reach, &fit.sweeps);
  return fit;
}

QStringList defaultPictures() {
  QStringList paths{QStringLiteral(ZENBRIO_SOURCE_DIR "/tests/fixtures/cat.jpg")};
  const QDir photos(QStringLiteral(ZENBRIO_SOURCE_DIR "/bench/photos"));
  for (const QString& name : photos.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
    paths << photos.filePath(name);
  return paths;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  installFontSubstitutions();
  ShapeFit fit;
  QStringList pictures;
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--fit") == 0 && a + 1 < argc)
      fit = fitFrom(argv[++a]);
    else
      pictures << QString::fromLocal8Bit(argv[a]);
  }
  if (pictures.isEmpty()) pictures = defaultPictures();
  const Database db = kanjiDatabase();
  const GlyphLayouts layouts = measureGlyphLayouts(db.dataBase);
  std::printf(
      "fit: band %.3f, contrast %.2f, tone %.2f, blur %.2f, structure %.2f, reach %.2f, sweeps "
      "%d\n",
      fit.band, fit.contrast, fit.tone, fit.blur, fit.structure, fit.reach, fit.sweeps);
  std::printf(
      "picture     chars cell |  σ = ¼ cell: 標準  形を合わせる | σ = ½ cell: 標準  形を合わせる "
      "|\n");
  Sums sums;
  for (const QString& path : pictures) measurePicture(path, db, layouts, fit, sums);
  if (sums.rows == 0) return 1;
  std::printf("mean                    | %6.3f %6.3f %5.2fx | %6.3f %6.3f %5.2fx |\n",
              sums.standard[0] / sums.rows, sums.shape[0] / sums.rows,
              sums.shape[0] / sums.standard[0], sums.standard[1] / sums.rows,
              sums.shape[1] / sums.rows, sums.shape[1] / sums.standard[1]);
  std::printf("every picture at least as good: %s\n", sums.everyRowBetter ? "yes" : "no");
  return 0;
}
