// How closely the converted text looks like its picture, for both ways of choosing characters,
// seen two ways: "cell", the text drawn with the database's own glyphs, each scaled to its cell,
// against the picture's used area as grey, both blurred by a quarter and by half a cell; and
// "reader", the text drawn as a reader sees it (reader_view.h), blurred by 4 and 8 pixels, a
// quarter and half of its cell, beside the peers' texts found in the folder of --peers
// (bench/peer_quality makes them). Both compared by SSIM. Prints one line per picture and
// target; not a Google Benchmark run.
//   shape_quality [--fit band,contrast,tone,blur,structure,reach,sweeps,darkest[,texture,
//                        textureBlur,textureWindow]]
//                 [--peers folder]
//                 [picture ...]
//   shape_quality --draw folder ...         also saves each reader's drawing there as PNG
//   shape_quality --grids [picture ...]     each picture's grid at each target, for the peers
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/conversion/convert.h"
#include "grey_image.h"
#include "measured_database.h"
#include "peer_texts.h"
#include "platform/glyphs/font_substitution.h"
#include "platform/glyphs/glyph_canvas.h"
#include "platform/glyphs/glyph_layout_meter.h"
#include "platform/picture/picture_decoder.h"
#include "reader_view.h"

namespace {

using namespace zenbrio;
using zenbrio::bench::GreyImage;

constexpr int Targets[] = {40, 80, 120};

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

// The grey of the picture's top-left `width` x `height` pixels, 0 to 1.
GreyImage lumaOf(const PixelView& picture, int width, int height) {
  GreyImage out(width, height);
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
  // By ink: the first conversion after a start.
  const CellText standard = convert(picture, grid, {.dataBase = db.dataBase}).text;
  return {standard,
          convert(picture, grid, {.dataBase = db.dataBase, .byShape = ShapeRequest(layouts, fit)})
              .text};
}

double blurredSsim(const GreyImage& picture, const GreyImage& text, double sigma) {
  return bench::ssim(bench::gaussianBlur(picture, sigma), bench::gaussianBlur(text, sigma));
}

QStringList linesOf(const CellText& text) {
  QStringList lines;
  for (int i = 0; i < text.lines(); ++i) {
    QString line;
    for (int j = 0; j < text.chars(); ++j) line += QString::fromStdString(text.value(i, j));
    lines << line;
  }
  return lines;
}

// The picture's grey as the reader's render counts it, 0 to 255, resized to `drawn`.
GreyImage readerPicture(const GreyImage& grey, const GreyImage& drawn) {
  GreyImage out = bench::resized(grey, drawn.width, drawn.height);
  for (float& v : out.values) v *= 255.f;
  return out;
}

struct Scores {
  double at[2] = {0, 0};  // a quarter and half a cell
};

Scores cellScores(const GreyImage& grey, const CellText& text, const CharGrid& grid,
                  const Database& db) {
  const GreyImage drawn = renderText(text, grid.CellPixel, db);
  return {{blurredSsim(grey, drawn, grid.CellPixel * 0.25),
           blurredSsim(grey, drawn, grid.CellPixel * 0.5)}};
}

// Where --draw saves each reader's drawing and its picture; empty when nothing is saved.
QString drawFolder;

void save(const GreyImage& grey, const QString& name) {
  QImage image(grey.width, grey.height, QImage::Format_Grayscale8);
  for (int y = 0; y < grey.height; ++y)
    for (int x = 0; x < grey.width; ++x)
      image.scanLine(y)[x] = static_cast<uchar>(std::clamp(grey.at(x, y), 0.f, 255.f));
  image.save(drawFolder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

Scores readerScores(const GreyImage& grey, const QStringList& lines, const QString& name = {}) {
  const GreyImage drawn = bench::drawForReader(lines);
  const GreyImage picture = readerPicture(grey, drawn);
  if (!drawFolder.isEmpty() && !name.isEmpty()) {
    save(drawn, name);
    save(picture, name + QStringLiteral("-picture"));
  }
  return {{bench::readerScore(picture, drawn, bench::ReaderLine * 0.25),
           bench::readerScore(picture, drawn, bench::ReaderLine * 0.5)}};
}

// A peer's better text of plain and inverted, by a quarter cell.
Scores peerScores(const GreyImage& wholeGrey, const bench::PeerText& peer) {
  Scores best{{-1, -1}};
  for (const QStringList& lines : peer.variants) {
    const Scores s = readerScores(wholeGrey, lines);
    if (s.at[0] > best.at[0]) best = s;
  }
  return best;
}

struct Sums {
  double cell[2][2] = {};  // [standard, shape][quarter, half]
  double reader[2][2] = {};
  double ratios = 0;     // of the reader's quarter cell
  double worstHalf = 1;  // the reader's half cell, shape less standard
  int rows = 0;
  int peerLosses = 0;  // rows where a peer beats shape at a quarter cell
};

void printRow(const QString& name, int target, int cell, const Scores cellWay[2],
              const Scores readerWay[2]) {
  std::printf("%-14s %4d %3d |", qPrintable(name), target, cell);
  for (int s = 0; s < 2; ++s) std::printf(" %5.3f %5.3f |", cellWay[0].at[s], cellWay[1].at[s]);
  std::printf(" %5.3f %5.3f %5.2fx | %5.3f %5.3f %+6.3f |", readerWay[0].at[0], readerWay[1].at[0],
              readerWay[1].at[0] / readerWay[0].at[0], readerWay[0].at[1], readerWay[1].at[1],
              readerWay[1].at[1] - readerWay[0].at[1]);
}

void addRow(Sums& sums, const Scores cellWay[2], const Scores readerWay[2]) {
  for (int w = 0; w < 2; ++w)
    for (int s = 0; s < 2; ++s) {
      sums.cell[w][s] += cellWay[w].at[s];
      sums.reader[w][s] += readerWay[w].at[s];
    }
  sums.ratios += readerWay[1].at[0] / readerWay[0].at[0];
  sums.worstHalf = std::min(sums.worstHalf, readerWay[1].at[1] - readerWay[0].at[1]);
  ++sums.rows;
}

void printPeers(const GreyImage& wholeGrey, const std::vector<bench::PeerText>& peers,
                const Scores& shape, Sums& sums) {
  double best = 0;
  for (const bench::PeerText& peer : peers) {
    const Scores s = peerScores(wholeGrey, peer);
    std::printf(" %s %5.3f %5.3f", peer.name.c_str(), s.at[0], s.at[1]);
    best = std::max(best, s.at[0]);
  }
  if (!peers.empty() && best >= shape.at[0]) ++sums.peerLosses;
}

void measurePicture(const QString& path, const Database& db, const GlyphLayouts& layouts,
                    const ShapeFit& fit, const QString& peerFolder, Sums& sums) {
  const QImage image = decodePicture(path);
  if (image.isNull()) {
    std::fprintf(stderr, "cannot decode %s\n", qPrintable(path));
    return;
  }
  const PixelView picture = pixelViewOf(image);
  const QString name = QFileInfo(path).fileName();
  const GreyImage wholeGrey = lumaOf(picture, picture.width, picture.height);
  for (int target : Targets) {
    const CharGrid grid = *charGridFor(target, picture.width, picture.height);
    const Texts texts = convertBothWays(db, picture, grid, layouts, fit);
    const GreyImage grey = lumaOf(picture, grid.usedWidth(), grid.usedHeight());
    const Scores cellWay[2] = {cellScores(grey, texts.standard, grid, db),
                               cellScores(grey, texts.shape, grid, db)};
    const QString row = name + QLatin1Char('-') + QString::number(target);
    const Scores readerWay[2] = {readerScores(grey, linesOf(texts.standard), row + "-standard"),
                                 readerScores(grey, linesOf(texts.shape), row + "-shape")};
    printRow(name, target, grid.CellPixel, cellWay, readerWay);
    addRow(sums, cellWay, readerWay);
    printPeers(wholeGrey, bench::peerTexts(peerFolder, name, target), readerWay[1], sums);
    std::printf("\n");
    std::fflush(stdout);
  }
}

void printMeans(const Sums& sums) {
  const double n = sums.rows;
  std::printf("mean                   |");
  for (int s = 0; s < 2; ++s)
    std::printf(" %5.3f %5.3f |", sums.cell[0][s] / n, sums.cell[1][s] / n);
  std::printf(" %5.3f %5.3f %5.2fx | %5.3f %5.3f %+6.3f |\n", sums.reader[0][0] / n,
              sums.reader[1][0] / n, sums.reader[1][0] / sums.reader[0][0], sums.reader[0][1] / n,
              sums.reader[1][1] / n, (sums.reader[1][1] - sums.reader[0][1]) / n);
  std::printf("reader, quarter cell: ratio of means %.3fx, mean of ratios %.3fx (goal 1.5x)\n",
              sums.reader[1][0] / sums.reader[0][0], sums.ratios / n);
  std::printf("reader, half cell: mean gain %+.3f (goal +0.03), worst %+.3f (goal -0.01)\n",
              (sums.reader[1][1] - sums.reader[0][1]) / n, sums.worstHalf);
  std::printf("rows where a peer is at least as good at a quarter cell: %d\n", sums.peerLosses);
}

// What the peers are given: each picture's characters per line and lines at each target.
void printGrids(const QStringList& pictures) {
  for (const QString& path : pictures) {
    const QImage image = decodePicture(path);
    for (int target : Targets) {
      const std::optional<CharGrid> grid = charGridFor(target, image.width(), image.height());
      if (grid)
        std::printf("%s %d %d %d\n", qPrintable(path), target, grid->NumChar, grid->NumLine);
    }
  }
}

ShapeFit fitFrom(const char* text) {
  ShapeFit fit;
  std::sscanf(text, "%lf,%lf,%lf,%lf,%lf,%lf,%d,%lf,%lf,%lf,%lf,%lf", &fit.band, &fit.contrast,
              &fit.tone, &fit.blur, &fit.structure, &fit.reach, &fit.sweeps, &fit.darkest,
              &fit.texture, &fit.textureBlur, &fit.textureWindow, &fit.textureLight);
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
  std::setlocale(LC_CTYPE, "C.UTF-8");  // for the columns of each character
  ShapeFit fit;
  QString peerFolder;
  bool grids = false;
  QStringList pictures;
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--fit") == 0 && a + 1 < argc)
      fit = fitFrom(argv[++a]);
    else if (std::strcmp(argv[a], "--draw") == 0 && a + 1 < argc)
      drawFolder = QString::fromLocal8Bit(argv[++a]);
    else if (std::strcmp(argv[a], "--grids") == 0)
      grids = true;
    else if (std::strcmp(argv[a], "--peers") == 0 && a + 1 < argc)
      peerFolder = QString::fromLocal8Bit(argv[++a]);
    else
      pictures << QString::fromLocal8Bit(argv[a]);
  }
  if (pictures.isEmpty()) pictures = defaultPictures();
  if (grids) return printGrids(pictures), 0;
  const Database db = kanjiDatabase();
  const GlyphLayouts layouts = measureGlyphLayouts(db.dataBase);
  std::printf(
      "fit: band %.3f, contrast %.2f, tone %.2f, blur %.2f, structure %.2f, reach %.2f, sweeps "
      "%d, darkest %.2f, texture %.2f %.2f %.2f %.2f\n",
      fit.band, fit.contrast, fit.tone, fit.blur, fit.structure, fit.reach, fit.sweeps, fit.darkest,
      fit.texture, fit.textureBlur, fit.textureWindow, fit.textureLight);
  std::printf(
      "                        | cell ¼: 標準  形  | cell ½: 標準  形  | reader 4 px: 標準  形  "
      "ratio | reader 8 px: 標準  形  gain | peers (reader 4 px, 8 px)\n");
  Sums sums;
  for (const QString& path : pictures) measurePicture(path, db, layouts, fit, peerFolder, sums);
  if (sums.rows == 0) return 1;
  printMeans(sums);
  return 0;
}
