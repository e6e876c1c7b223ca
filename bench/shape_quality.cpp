// How closely the converted text looks like its picture, for both ways of choosing characters,
// on both grounds: dark ink on light paper, and the text chosen for light ink drawn light on a
// dark screen. The text is drawn as a reader sees it (reader_view.h) and compared by SSIM with
// the picture's used area, both blurred by 4 and 8 pixels, a quarter and half of its cell;
// "auto" is the ground a screen gives the picture (dark when its mean grey is below the middle).
// Beside it the peers' texts found in the folder of --peers (bench/peer_quality makes them),
// each given the best of its plain and inverted texts on either ground. Prints one line per
// picture and target; not a Google Benchmark run.
//   shape_quality [--fit band,contrast,tone,blur,structure,reach,sweeps,darkest[,texture,
//                        textureBlur,textureWindow,textureLight,readerCandidates,readerSweeps,
//                        readerSide,blank,coarseReaderCandidates,coarseReaderSweeps,
//                        coarseReaderNear,readerWideBlur,readerWideWeight,readerWideSide,
//                        readerRenderSide]]
//                 [--fit-dark the same, for the dark ground]
//                 [--peers folder]
//                 [--report | picture ...]     the photographs tuned on, or those kept apart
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

// The characters per line measured; --targets narrows them for a quicker look.
std::vector<int> Targets = {40, 80, 120};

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

// The two grounds a text is read on: dark ink on light paper, and light ink on a dark screen.
enum Ground { Light, Dark };
constexpr const char* GroundNames[] = {"light", "dark"};

struct Texts {
  CellText standard;
  CellText shape;
};

// Both ways' texts for one ground: on a dark one, the text chosen for light ink.
Texts convertBothWays(const CharDataBase& db, const PixelView& picture, const CharGrid& grid,
                      const GlyphLayouts& layouts, const std::optional<ShapeFit>& fit,
                      Ground ground) {
  // By ink: the first conversion after a start.
  const CellText standard = convert(picture, grid, {.dataBase = db, .invert = ground == Dark}).text;
  return {standard,
          convert(picture, grid,
                  {.dataBase = db, .byShape = ShapeRequest(layouts, fit), .invert = ground == Dark})
              .text};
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

// Scores by a quarter and by half a cell.
struct Scores {
  double at[2] = {0, 0};
};

constexpr double Blurs[] = {bench::ReaderLine * 0.25, bench::ReaderLine * 0.5};

// Where --draw saves each reader's drawing and its picture; empty when nothing is saved.
QString drawFolder;

void save(const GreyImage& grey, const QString& name) {
  QImage image(grey.width, grey.height, QImage::Format_Grayscale8);
  for (int y = 0; y < grey.height; ++y)
    for (int x = 0; x < grey.width; ++x)
      image.scanLine(y)[x] = static_cast<uchar>(std::clamp(grey.at(x, y), 0.f, 255.f));
  image.save(drawFolder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A text drawn on either ground, scored against its picture: [ground] of both blurs.
struct Drawn {
  Scores on[2];
};

Drawn readerScores(const GreyImage& grey, const QStringList& lines, const QString& name = {}) {
  const GreyImage drawn = bench::drawForReader(lines);
  const GreyImage picture = readerPicture(grey, drawn);
  if (!drawFolder.isEmpty() && !name.isEmpty()) {
    save(drawn, name + QStringLiteral("-light"));
    save(bench::negativeOf(drawn), name + QStringLiteral("-dark"));
    save(picture, name + QStringLiteral("-picture"));
  }
  Drawn out;
  for (int s = 0; s < 2; ++s) {
    const GreyImage blurredPicture = bench::readerBlur(picture, Blurs[s]);
    const GreyImage blurred = bench::readerBlur(drawn, Blurs[s]);
    out.on[Light].at[s] = bench::readerSsim(blurredPicture, blurred);
    out.on[Dark].at[s] = bench::readerSsim(blurredPicture, bench::negativeOf(blurred));
  }
  return out;
}

// A peer's best of its plain and inverted texts, each on either ground, at each blur.
Scores peerScores(const GreyImage& wholeGrey, const bench::PeerText& peer) {
  Scores best{{-1, -1}};
  for (const QStringList& lines : peer.variants) {
    const Drawn d = readerScores(wholeGrey, lines);
    for (const Scores& s : d.on)
      for (int b = 0; b < 2; ++b) best.at[b] = std::max(best.at[b], s.at[b]);
  }
  return best;
}

// The ground a screen gives a picture by itself: dark when its mean grey is below the middle.
Ground autoGround(const GreyImage& grey) {
  double sum = 0;
  for (float v : grey.values) sum += v;
  return sum / static_cast<double>(grey.values.size()) < 0.5 ? Dark : Light;
}

// One picture at one target: [ground][standard, shape], the automatic ground's shape, the best
// peer.
struct Row {
  Scores ours[2][2];
  Ground ground = Light;
  Scores bestPeer{{-1, -1}};
  bool peers = false;
};

struct Sums {
  double ours[2][2][2] = {};  // [ground][standard, shape][blur]
  double autoShape[2] = {};
  double autoStandard[2] = {};
  double bestPeer[2] = {};
  double worstAuto[2] = {1, 1};
  int rows = 0;
  int peerRows = 0;
  int ahead[2] = {};  // rows where the automatic ground's shape beats every peer, by blur
};

void addRow(Sums& sums, const Row& row) {
  for (int g = 0; g < 2; ++g)
    for (int w = 0; w < 2; ++w)
      for (int b = 0; b < 2; ++b) sums.ours[g][w][b] += row.ours[g][w].at[b];
  for (int b = 0; b < 2; ++b) {
    sums.autoShape[b] += row.ours[row.ground][1].at[b];
    sums.autoStandard[b] += row.ours[row.ground][0].at[b];
    sums.worstAuto[b] = std::min(sums.worstAuto[b], row.ours[row.ground][1].at[b]);
    if (row.peers) {
      sums.bestPeer[b] += row.bestPeer.at[b];
      if (row.ours[row.ground][1].at[b] > row.bestPeer.at[b]) ++sums.ahead[b];
    }
  }
  ++sums.rows;
  if (row.peers) ++sums.peerRows;
}

void printRow(const QString& name, int target, const Row& row) {
  std::printf("%-14s %4d |", qPrintable(name), target);
  for (int g = 0; g < 2; ++g)
    std::printf(" %5.3f %5.3f  %5.3f %5.3f |", row.ours[g][0].at[0], row.ours[g][0].at[1],
                row.ours[g][1].at[0], row.ours[g][1].at[1]);
  std::printf(" %-5s %5.3f %5.3f |", GroundNames[row.ground], row.ours[row.ground][1].at[0],
              row.ours[row.ground][1].at[1]);
  if (row.peers)
    std::printf(" %5.3f %5.3f %s%s", row.bestPeer.at[0], row.bestPeer.at[1],
                row.ours[row.ground][1].at[0] > row.bestPeer.at[0] ? "" : " behind¼",
                row.ours[row.ground][1].at[1] > row.bestPeer.at[1] ? "" : " behind½");
}

struct Fits {
  std::optional<ShapeFit> on[2];  // empty: the defaults for that ground
};

void measurePicture(const QString& path, const CharDataBase& db, const GlyphLayouts& layouts,
                    const Fits& fits, const QString& peerFolder, Sums& sums) {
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
    const GreyImage grey = lumaOf(picture, grid.usedWidth(), grid.usedHeight());
    const QString label = name + QLatin1Char('-') + QString::number(target);
    Row row;
    row.ground = autoGround(grey);
    for (Ground g : {Light, Dark}) {
      const Texts texts = convertBothWays(db, picture, grid, layouts, fits.on[g], g);
      const QString prefix = label + QLatin1Char('-') + QLatin1String(GroundNames[g]);
      row.ours[g][0] = readerScores(grey, linesOf(texts.standard), prefix + "-standard").on[g];
      row.ours[g][1] = readerScores(grey, linesOf(texts.shape), prefix + "-shape").on[g];
    }
    const std::vector<bench::PeerText> peers = bench::peerTexts(peerFolder, name, target);
    Row scored = row;
    std::string peerLine;
    if (!peers.empty()) {
      for (const bench::PeerText& peer : peers) {
        const Scores s = peerScores(wholeGrey, peer);
        char part[96];
        std::snprintf(part, sizeof part, " %s %5.3f %5.3f", peer.name.c_str(), s.at[0], s.at[1]);
        peerLine += part;
        for (int b = 0; b < 2; ++b)
          scored.bestPeer.at[b] = std::max(scored.bestPeer.at[b], s.at[b]);
      }
      scored.peers = true;
    }
    printRow(name, target, scored);
    std::printf("  |%s\n", peerLine.c_str());
    addRow(sums, scored);
    std::fflush(stdout);
  }
}

void printMeans(const Sums& sums) {
  const double n = sums.rows;
  std::printf("mean                |");
  for (int g = 0; g < 2; ++g)
    std::printf(" %5.3f %5.3f  %5.3f %5.3f |", sums.ours[g][0][0] / n, sums.ours[g][0][1] / n,
                sums.ours[g][1][0] / n, sums.ours[g][1][1] / n);
  std::printf(" auto  %5.3f %5.3f |", sums.autoShape[0] / n, sums.autoShape[1] / n);
  if (sums.peerRows > 0)
    std::printf(" %5.3f %5.3f", sums.bestPeer[0] / sums.peerRows, sums.bestPeer[1] / sums.peerRows);
  std::printf("\n");
  std::printf(
      "screens (automatic ground), 形を合わせる: %.3f at ¼ cell (goal 0.77), %.3f at ½ (goal "
      "0.90); worst row %.3f, %.3f; 標準 %.3f, %.3f\n",
      sums.autoShape[0] / n, sums.autoShape[1] / n, sums.worstAuto[0], sums.worstAuto[1],
      sums.autoStandard[0] / n, sums.autoStandard[1] / n);
  std::printf(
      "paper (dark on light), 形を合わせる: %.3f at ¼ cell (goal 0.57), %.3f at ½ (goal 0.72)\n",
      sums.ours[Light][1][0] / n, sums.ours[Light][1][1] / n);
  if (sums.peerRows > 0)
    std::printf("ahead of the best peer on %d of %d rows at ¼ cell, %d of %d at ½\n", sums.ahead[0],
                sums.peerRows, sums.ahead[1], sums.peerRows);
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

// The fields after the first are optional, and keep `fit`'s own where left out.
ShapeFit fitFrom(const char* text, ShapeFit fit) {
  std::sscanf(
      text, "%lf,%lf,%lf,%lf,%lf,%lf,%d,%lf,%lf,%lf,%lf,%lf,%d,%d,%d,%lf,%d,%d,%d,%lf,%lf,%d,%d",
      &fit.band, &fit.contrast, &fit.tone, &fit.blur, &fit.structure, &fit.reach, &fit.sweeps,
      &fit.darkest, &fit.texture, &fit.textureBlur, &fit.textureWindow, &fit.textureLight,
      &fit.readerCandidates, &fit.readerSweeps, &fit.readerSide, &fit.blank,
      &fit.coarseReaderCandidates, &fit.coarseReaderSweeps, &fit.coarseReaderNear,
      &fit.readerWideBlur, &fit.readerWideWeight, &fit.readerWideSide, &fit.readerRenderSide);
  return fit;
}

void printFit(const char* ground, const ShapeFit& fit) {
  std::printf(
      "fit on %s: band %.3f, contrast %.2f, tone %.2f, blur %.2f, structure %.2f, reach %.2f, "
      "sweeps %d, darkest %.2f, texture %.2f %.2f %.2f %.2f, reader %d × %d from side %d, "
      "%d × %d below within %d blocks, blank %.3f, wide %.2f × %.2f at side %d, render side "
      "%d\n",
      ground, fit.band, fit.contrast, fit.tone, fit.blur, fit.structure, fit.reach, fit.sweeps,
      fit.darkest, fit.texture, fit.textureBlur, fit.textureWindow, fit.textureLight,
      fit.readerCandidates, fit.readerSweeps, fit.readerSide, fit.coarseReaderCandidates,
      fit.coarseReaderSweeps, fit.coarseReaderNear, fit.blank, fit.readerWideBlur,
      fit.readerWideWeight, fit.readerWideSide, fit.readerRenderSide);
}

// The photographs tuned on, or those kept apart to report on.
QStringList defaultPictures(bool report) {
  QStringList paths;
  if (!report) paths << QStringLiteral(ZENBRIO_SOURCE_DIR "/tests/fixtures/cat.jpg");
  const QDir photos(report ? QStringLiteral(ZENBRIO_SOURCE_DIR "/bench/photos/report")
                           : QStringLiteral(ZENBRIO_SOURCE_DIR "/bench/photos"));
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
  Fits fits;
  QString peerFolder;
  bool grids = false, report = false;
  QStringList pictures;
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--fit") == 0 && a + 1 < argc)
      fits.on[Light] = fitFrom(argv[++a], shapeFitFor(false));
    else if (std::strcmp(argv[a], "--fit-dark") == 0 && a + 1 < argc)
      fits.on[Dark] = fitFrom(argv[++a], shapeFitFor(true));
    else if (std::strcmp(argv[a], "--draw") == 0 && a + 1 < argc)
      drawFolder = QString::fromLocal8Bit(argv[++a]);
    else if (std::strcmp(argv[a], "--grids") == 0)
      grids = true;
    else if (std::strcmp(argv[a], "--targets") == 0 && a + 1 < argc) {
      Targets.clear();
      for (const QString& t : QString::fromLatin1(argv[++a]).split(QLatin1Char(',')))
        Targets.push_back(t.toInt());
    } else if (std::strcmp(argv[a], "--report") == 0)
      report = true;
    else if (std::strcmp(argv[a], "--peers") == 0 && a + 1 < argc)
      peerFolder = QString::fromLocal8Bit(argv[++a]);
    else
      pictures << QString::fromLocal8Bit(argv[a]);
  }
  if (pictures.isEmpty()) pictures = defaultPictures(report);
  if (grids) return printGrids(pictures), 0;
  const CharDataBase db = bench::measuredDatabase(GroupChecks{});
  const GlyphLayouts layouts = measureGlyphLayouts(db);
  printFit("light", fits.on[Light].value_or(shapeFitFor(false)));
  printFit("dark", fits.on[Dark].value_or(shapeFitFor(true)));
  std::printf(
      "                    | light: 標準 ¼  ½    形 ¼  ½   | dark: 標準 ¼  ½    形 ¼  ½    | auto "
      "形 ¼  ½        | best peer ¼  ½ | peers (¼, ½; each its best of plain, inverted, light "
      "and dark)\n");
  Sums sums;
  for (const QString& path : pictures) measurePicture(path, db, layouts, fits, peerFolder, sums);
  if (sums.rows == 0) return 1;
  printMeans(sums);
  return 0;
}
