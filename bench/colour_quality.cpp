// How closely the coloured text looks like its picture, as a reader sees it on a terminal: each
// cell's paper filled and its character drawn in its ink, IPAGothic at 16 pixels per line
// (colour_view.h), beside the peers in their own cells (chafa with its own symbols and with
// IPAGothic's wide characters, in full and 256 colours; img2txt in 16). Each drawing and the
// picture, resized to it, are blurred in linear light by a quarter and by half a cell (4 and 8
// pixels) and compared by the mean CIEDE2000 and by SSIM of L*. Prints one line per picture,
// target and program, then the means; not a Google Benchmark run.
//   colour_quality [--space encoded|linear|oklab] [--gain g] [--ridge r] [--axes n]
//                  [--shortlist n] [--targets 40,80,120] [--depth full|256|16] [--no-peers]
//                  [picture ...]
// --depth keeps Zenbrio's rows of that depth alone (no ink-only rows), for a quicker tuning.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "colour_view.h"
#include "core/conversion/convert.h"
#include "core/text/colour_pair_text.h"
#include "core/text/coloured_text.h"
#include "measured_database.h"
#include "platform/glyphs/font_substitution.h"
#include "platform/glyphs/glyph_layout_meter.h"
#include "platform/picture/picture_decoder.h"

namespace {

using namespace zenbrio;
using bench::GreyImage;
using bench::LinearImage;

// Given to chafa as its glyph file, so the peer picks its wide characters from this font, while
// drawTerminal asks Qt for the family by name.
constexpr const char* Glyphs = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// Row::at and every list of blurred references are indexed in this order: 0 is the quarter cell, 1
// the half cell.
constexpr double Sigmas[2] = {0.25 * bench::ReaderLine, 0.5 * bench::ReaderLine};

// What the command line sets. An option that is not given keeps its default here, and `fit` then
// keeps those of ColourFit.
struct Options {
  ColourFit fit;
  std::vector<int> targets{40, 80, 120};
  bool peers = true;
  // Compared with the names "full", "256" and "16" in zenbrioRows. The peers are not filtered by
  // it.
  std::string depth;  // empty: every depth
};

// The scores of one program's drawing of one picture at one target, one for each blur of Sigmas.
struct Row {
  bench::ColourScore at[2];
};

// Every program's rows, in the order they were first seen.
struct Table {
  // The map sorts its keys by name, so the order of first appearance is kept apart for printMeans.
  std::vector<std::string> order;
  std::map<std::string, std::vector<Row>> rows;
  void add(const std::string& program, const Row& row) {
    // This test must come before rows[program], which would create the entry and so hide that the
    // program is new.
    if (!rows.count(program)) order.push_back(program);
    rows[program].push_back(row);
  }
};

// Ends each line with a newline, the only thing readTerminal takes as the end of a row of cells.
QString joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return QString::fromStdString(all);
}

// Runs the command through the shell, which is why callers can quote and redirect in it, and
// gathers its standard output. If the pipe cannot be opened the result is empty.
QString commandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    ::pclose(pipe);
  }
  // Decoded once, after all the bytes are in. A UTF-8 character of three bytes may fall across two
  // reads, and decoding each read on its own would break it.
  return QString::fromStdString(out);
}

// The picture's blurred references at one drawing size, made once for all programs of that size.
class References {
 public:
  // Only a reference is kept, so the picture must outlive this object.
  explicit References(const LinearImage& picture) : picture_(picture) {}
  // Programs with the same cell counts draw at the same size and share one entry. The returned
  // reference stays valid while later sizes are added, because inserting in a std::map moves no
  // element.
  const std::vector<LinearImage>& at(int width, int height) {
    auto found = made_.find({width, height});
    if (found != made_.end()) return found->second;
    // The picture is resized before it is blurred, since the sigmas are in pixels of the drawing,
    // not of the picture.
    const LinearImage sized = bench::resizedTo(picture_, width, height);
    std::vector<LinearImage> blurs;
    for (double sigma : Sigmas) blurs.push_back(bench::blurred(sized, sigma));
    return made_.emplace(std::make_pair(width, height), std::move(blurs)).first->second;
  }

 private:
  const LinearImage& picture_;
  std::map<std::pair<int, int>, std::vector<LinearImage>> made_;
};

// Takes two images of the same size that are already blurred. One pass over the pixels sums the
// colour differences and fills the two lightness images that SSIM then compares.
bench::ColourScore compared(const LinearImage& reference, const LinearImage& drawn) {
  GreyImage la(drawn.width, drawn.height, 0.f), lb(drawn.width, drawn.height, 0.f);
  double sum = 0;
  for (std::size_t i = 0; i < drawn.planes[0].size(); ++i) {
    const bench::Lab p =
        bench::labOf(reference.planes[0][i], reference.planes[1][i], reference.planes[2][i]);
    const bench::Lab q = bench::labOf(drawn.planes[0][i], drawn.planes[1][i], drawn.planes[2][i]);
    sum += bench::deltaE2000(p, q);
    // L* runs from 0 to 100 and is stretched to the 0 to 255 of a grey image, so 50 becomes 127.5.
    la.values[i] = static_cast<float>(2.55 * p.l);
    lb.values[i] = static_cast<float>(2.55 * q.l);
  }
  // The colour score is the plain mean over the pixels, each weighing the same.
  return {sum / static_cast<double>(drawn.planes[0].size()), bench::readerSsim(la, lb)};
}

// Takes a program's terminal output through the whole measurement: cells, drawing, linear light,
// then a comparison at each blur. Zenbrio and the peers both pass through here, so they are drawn
// and judged alike.
Row scored(References& references, const QString& terminalText) {
  const LinearImage drawn =
      bench::linearOfImage(bench::drawTerminal(bench::readTerminal(terminalText)));
  // The reference takes the size of the drawing, whatever cells the program chose, so that pixel i
  // of one matches pixel i of the other.
  const std::vector<LinearImage>& reference = references.at(drawn.width, drawn.height);
  Row row;
  // The references come blurred from the cache, so only the drawing is blurred here, with the
  // sigma of the same index.
  for (int s = 0; s < 2; ++s)
    row.at[s] = compared(reference[static_cast<std::size_t>(s)], bench::blurred(drawn, Sigmas[s]));
  return row;
}

// Prints both colour differences first and then both SSIM values, the quarter cell before the
// half.
void print(const QString& name, int target, const std::string& program, const Row& row) {
  std::printf("%-14s %4d %-22s %6.2f %6.2f  %5.3f %5.3f\n", qPrintable(name), target,
              program.c_str(), row.at[0].deltaE, row.at[1].deltaE, row.at[0].ssimL,
              row.at[1].ssimL);
  // Rows come slowly. The flush shows each one at once even when the output goes to a file or a
  // pipe.
  std::fflush(stdout);
}

// Keeps the top left corner. The width and height must not exceed those of the input.
LinearImage cropped(const LinearImage& in, int width, int height) {
  LinearImage out(width, height);
  // Copied row by row because the two images have different row lengths.
  for (int p = 0; p < 3; ++p)
    for (int y = 0; y < height; ++y)
      std::copy_n(in.planes[p].begin() + static_cast<std::ptrdiff_t>(y) * in.width, width,
                  out.planes[p].begin() + static_cast<std::ptrdiff_t>(y) * width);
  return out;
}

void zenbrioRows(const PixelView& picture, const LinearImage& whole, const QString& name,
                 int target, const CharDataBase& dataBase, const GlyphLayouts& layouts,
                 const Options& options, Table& table) {
  // The grid follows from the target and the picture's size, and is the same for both fits and for
  // every depth.
  const CharGrid grid = *charGridFor(target, picture.width, picture.height);
  // The text shows only what the grid's cells cover. Comparing it with the whole picture would
  // stretch the reference against the drawing wherever a strip is left over at an edge.
  const LinearImage used = cropped(whole, grid.usedWidth(), grid.usedHeight());
  References references(used);
  for (Fit fit : {Fit::Shape, Fit::Standard}) {
    // The colours are asked for beside the pairs because the ink-only row below, made from a copy
    // of this request, reads them.
    ConversionRequest request{.dataBase = dataBase, .colours = true};
    if (fit == Fit::Shape) request.byShape.emplace(layouts);
    request.colourPairs.emplace(layouts, options.fit);
    // One conversion serves both full and 256 colours, as the depth is applied only when its pairs
    // are written out as text.
    const Conversion conversion = convert(picture, grid, request);
    const std::string way = fit == Fit::Shape ? "shape" : "standard";
    const struct {
      const char* name;
      ColourDepth depth;
    } depths[] = {{"full", ColourDepth::TrueColour},
                  {"256", ColourDepth::Cube256},
                  {"16", ColourDepth::Standard16}};
    for (const auto& depth : depths) {
      if (!options.depth.empty() && options.depth != depth.name) continue;
      const std::string program = "zenbrio_" + way + "_" + depth.name;
      // The sixteen colours' own conversion, as `--color=16` makes it.
      ConversionRequest standard = request;
      standard.standardColours = true;
      // The second conversion is run for the sixteen colours alone. At the other depths `own`
      // stays empty and is not read.
      const Conversion own =
          depth.depth == ColourDepth::Standard16 ? convert(picture, grid, standard) : Conversion{};
      const Conversion& shown = depth.depth == ColourDepth::Standard16 ? own : conversion;
      const Row row =
          scored(references, joined(colourPairLines(shown.text, shown.pairs, depth.depth)));
      print(name, target, program, row);
      table.add(program, row);
    }
    if (!options.depth.empty()) continue;
    // Ink alone in the cell's mean colour, on white, as before.
    ConversionRequest plain = request;
    // The request is copied first, so that dropping the pairs leaves the original as it was.
    plain.colourPairs.reset();
    const Conversion inkOnly = convert(picture, grid, plain);
    const std::string program = "zenbrio_" + way + "_fg_only";
    const Row row = scored(
        references, joined(colouredLines(inkOnly.text, inkOnly.colours, ColourDepth::TrueColour)));
    print(name, target, program, row);
    table.add(program, row);
  }
}

// Runs each peer on the picture file itself and scores what it prints. The reference is the whole
// picture, not the part cut to Zenbrio's grid, because the peers lay out their own cells over all
// of it.
void peerRows(const QString& path, const LinearImage& whole, const QString& name, int target,
              int chars, int lines, Table& table) {
  References references(whole);
  // The shell reads the command, so the quotes keep a path with spaces in one piece.
  const std::string picture = "'" + path.toStdString() + "'";
  // A wide character fills two columns, so 40 characters a line become 80 columns. chafa keeps the
  // picture's proportions within the size given, and the generous number of lines lets the width
  // decide.
  const std::string size = " -s " + std::to_string(2 * chars) + "x" + std::to_string(4 * lines);
  const std::string kanji = std::string(" --glyph-file ") + Glyphs + " --symbols wide";
  const std::pair<std::string, std::string> peers[] = {
      {"chafa_full", "chafa -f symbols -w 9 -c full" + size},
      {"chafa_256", "chafa -f symbols -w 9 -c 256" + size},
      {"chafa_kanji_full", "chafa -f symbols -w 9 -c full" + size + kanji},
      {"chafa_kanji_256", "chafa -f symbols -w 9 -c 256" + size + kanji},
      {"img2txt_16",
       "img2txt -f utf8 -W " + std::to_string(2 * chars) + " -H " + std::to_string(lines)},
  };
  for (const auto& [program, command] : peers) {
    // The peers' messages are dropped, as they would otherwise land among the printed rows.
    const Row row = scored(references, commandOutput(command + " " + picture + " 2>/dev/null"));
    print(name, target, program, row);
    table.add(program, row);
  }
}

void measurePicture(const QString& path, const CharDataBase& dataBase, const GlyphLayouts& layouts,
                    const Options& options, Table& table) {
  const QImage image = decodePicture(path);
  if (image.isNull()) {
    std::fprintf(stderr, "cannot decode %s\n", qPrintable(path));
    // A picture that cannot be decoded adds no rows, and the run goes on with the next.
    return;
  }
  const PixelView picture = pixelViewOf(image);
  // linearOfImage reads each pixel as a 32-bit QRgb, whatever format the decoder gave.
  const LinearImage whole = bench::linearOfImage(image.convertToFormat(QImage::Format_RGB32));
  const QString name = QFileInfo(path).fileName();
  for (int target : options.targets) {
    zenbrioRows(picture, whole, name, target, dataBase, layouts, options, table);
    const CharGrid grid = *charGridFor(target, picture.width, picture.height);
    // The peers get the character and line counts of Zenbrio's grid, so both sides work at a like
    // fineness.
    if (options.peers) peerRows(path, whole, name, target, grid.NumChar, grid.NumLine, table);
  }
}

// The table must hold at least one program, which main checks before the call.
void printMeans(const Table& table) {
  // Every program gets one row for each picture and target, so the count of the first stands for
  // all.
  std::printf("\nmean over %zu rows           ΔE00 ¼  ½     SSIM L* ¼  ½\n",
              table.rows.begin()->second.size());
  for (const std::string& program : table.order) {
    const std::vector<Row>& rows = table.rows.at(program);
    // In the order printed: colour difference at a quarter and half cell, then SSIM at a quarter
    // and half cell.
    double sums[4] = {};
    for (const Row& row : rows) {
      sums[0] += row.at[0].deltaE, sums[1] += row.at[1].deltaE;
      sums[2] += row.at[0].ssimL, sums[3] += row.at[1].ssimL;
    }
    const double n = static_cast<double>(rows.size());
    std::printf("%-30s %6.2f %6.2f  %5.3f %5.3f\n", program.c_str(), sums[0] / n, sums[1] / n,
                sums[2] / n, sums[3] / n);
  }
  // Rows where Zenbrio's text is ahead of a peer of the same depth, by ΔE00 at a quarter cell.
  const auto ahead = [&](const char* ours, const char* theirs) {
    // Either side may be missing, as with --no-peers or a single --depth, and the line is then
    // left out.
    if (!table.rows.count(ours) || !table.rows.count(theirs)) return;
    const std::vector<Row>& a = table.rows.at(ours);
    const std::vector<Row>& b = table.rows.at(theirs);
    int wins = 0, both = 0;
    // Row k of both programs belongs to the same picture and target, because all rows are added in
    // the order of the measuring loops.
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
      // A lower difference is better, and a tie is not a win.
      wins += a[k].at[0].deltaE < b[k].at[0].deltaE;
      both += a[k].at[0].deltaE < b[k].at[0].deltaE && a[k].at[1].deltaE < b[k].at[1].deltaE;
    }
    std::printf("%s ahead of %s: %d of %zu rows at ¼ cell, %d at both\n", ours, theirs, wins,
                a.size(), both);
  };
  ahead("zenbrio_shape_full", "chafa_kanji_full");
  ahead("zenbrio_shape_256", "chafa_kanji_256");
  ahead("zenbrio_shape_16", "img2txt_16");
}

// The photos in name order, so that runs list them alike.
QStringList defaultPictures() {
  QStringList paths;
  const QDir photos(QStringLiteral(ZENBRIO_SOURCE_DIR "/bench/photos"));
  for (const QString& name : photos.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
    paths << photos.filePath(name);
  return paths;
}

// Any name other than these two, "linear" included, gives linear light.
ColourSpace spaceOf(const char* name) {
  if (std::strcmp(name, "encoded") == 0) return ColourSpace::Encoded;
  if (std::strcmp(name, "oklab") == 0) return ColourSpace::OkLab;
  return ColourSpace::Linear;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the application object is built, so this must come first. A value
  // that is already set is respected.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  installFontSubstitutions();
  std::setlocale(LC_CTYPE, "C.UTF-8");  // for the columns of each character
  Options options;
  QStringList pictures;
  for (int a = 1; a < argc; ++a) {
    // Takes the word after the option and moves `a` past it, so that it is not read again as a
    // picture. At the end of the line it gives an empty word, which atof and atoi turn into 0.
    const auto next = [&] { return a + 1 < argc ? argv[++a] : ""; };
    if (std::strcmp(argv[a], "--space") == 0)
      options.fit.space = spaceOf(next());
    else if (std::strcmp(argv[a], "--gain") == 0)
      options.fit.gain = std::atof(next());
    else if (std::strcmp(argv[a], "--ridge") == 0)
      options.fit.ridge = std::atof(next());
    else if (std::strcmp(argv[a], "--axes") == 0)
      options.fit.axes = std::atoi(next());
    else if (std::strcmp(argv[a], "--shortlist") == 0)
      options.fit.shortlist = std::atoi(next());
    else if (std::strcmp(argv[a], "--depth") == 0)
      options.depth = next();
    else if (std::strcmp(argv[a], "--no-peers") == 0)
      options.peers = false;
    else if (std::strcmp(argv[a], "--targets") == 0) {
      // A given list replaces the default targets rather than adding to them: "40,80" leaves just
      // those two.
      options.targets.clear();
      for (const QString& t : QString::fromLatin1(next()).split(QLatin1Char(',')))
        options.targets.push_back(t.toInt());
    } else
      pictures << QString::fromLocal8Bit(argv[a]);
  }
  if (pictures.isEmpty()) pictures = defaultPictures();
  // The characters and their layouts are measured once and shared by all pictures and targets.
  const CharDataBase dataBase = bench::measuredDatabase(GroupChecks{});
  const GlyphLayouts layouts = measureGlyphLayouts(dataBase);
  std::printf("picture      target program                ΔE00 ¼   ½    SSIM L* ¼  ½\n");
  Table table;
  for (const QString& path : pictures) measurePicture(path, dataBase, layouts, options, table);
  // No rows at all, as when no picture could be decoded, is a failure, and printMeans could not
  // take an empty table.
  if (table.rows.empty()) return 1;
  printMeans(table);
  return 0;
}
