// The tone turned round, the cells' colours as ANSI escapes, and the text as a web page, read
// by an HTML parser and drawn by Chromium.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <regex>

#include "support/convert_process.h"
#include "support/fixtures.h"
#include "support/html_reading.h"
#include "support/swapped_text.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

std::string withoutEscapes(std::string text) {
  static const std::regex escape("\x1b\\[[0-9;]*m");
  return std::regex_replace(text, escape, "");
}

// 40 x 20 pixels, red on the left half and blue on the right: at 10 characters its cells are
// 4 pixels, five red and five blue on each of five lines.
QString redAndBlue() {
  return fixture("red_blue_40x20.bmp");
}

class ColourOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("cache")));
    ASSERT_TRUE(QFile::copy(fixture("runs_of_31.dat"), QStringLiteral("cache/runs.dat")));
  }
  // Every run with the database of runs, named: the selection's own file must hold the
  // selection's characters, and it is not that.
  static ConvertRun runConvert(const QStringList& args) {
    return test::runConvert(QStringList{"-d", "cache/runs.dat"} + args);
  }
  std::string plain(const QString& picture) { return text(runConvert({"-w", "10", picture}).out); }
};

// With the database of runs the white cells of two_tone_10x15.bmp get "一", the least ink, and
// the black ones "鬱", the most: turned round, each gets the other, by ink and by shape.
TEST_F(ColourOutput, InvertPutsTheInkWhereThePictureIsLight) {
  const QString picture = fixture("two_tone_10x15.bmp");
  const std::string normal = plain(picture);
  ASSERT_NE(normal.find("鬱"), std::string::npos);
  EXPECT_EQ(text(runConvert({"--invert", "-w", "10", picture}).out), swapped(normal, "一", "鬱"));
  const ConvertRun shape = runConvert({"--fit", "shape", "--invert", "-w", "10", picture});
  EXPECT_EQ(shape.exitCode, 0);
  EXPECT_NE(text(shape.out), text(runConvert({"--fit", "shape", "-w", "10", picture}).out));
}

TEST_F(ColourOutput, EachRunOfOneColourHasOneEscape) {
  const QString picture = redAndBlue();
  // Each even cell gets its colour for ink and paper alike; with --fg-only, for ink alone.
  const struct {
    const char* depth;
    bool fgOnly;
    std::string red;
    std::string blue;
  } cases[] = {
      {"--color", false, "\x1b[38;2;255;0;0;48;2;255;0;0m", "\x1b[38;2;0;0;255;48;2;0;0;255m"},
      {"--color=256", false, "\x1b[38;5;196;48;5;196m", "\x1b[38;5;21;48;5;21m"},
      {"--color=16", false, "\x1b[91;101m", "\x1b[34;44m"},
      {"--color", true, "\x1b[38;2;255;0;0m", "\x1b[38;2;0;0;255m"},
      {"--color=truecolor", true, "\x1b[38;2;255;0;0m", "\x1b[38;2;0;0;255m"},
      {"--color=256", true, "\x1b[38;5;196m", "\x1b[38;5;21m"},
      {"--color=16", true, "\x1b[91m", "\x1b[34m"},
  };
  const std::string characters = plain(picture);
  for (const auto& c : cases) {
    QStringList args{c.depth, "-w", "10", picture};
    if (c.fgOnly) args.prepend("--fg-only");
    const std::string coloured = text(runConvert(args).out);
    EXPECT_EQ(withoutEscapes(coloured), characters) << c.depth;
    std::size_t lines = 0;
    for (std::size_t start = 0, end; (end = coloured.find('\n', start)) != std::string::npos;
         start = end + 1, ++lines) {
      const std::string line = coloured.substr(start, end - start);
      const std::string left = line.substr(c.red.size(), 5 * 3);
      const std::string right = line.substr(c.red.size() + 15 + c.blue.size(), 5 * 3);
      EXPECT_EQ(line, c.red + left + c.blue + right + "\x1b[0m") << c.depth;
    }
    EXPECT_EQ(lines, 5u) << c.depth;
  }
}

// By shape the text in sixteen colours gets characters of its own, chosen with their pairs of
// the sixteen, and the escapes of those alone; a page, which shows any colour, stays the page of
// --color.
TEST_F(ColourOutput, BySixteenColoursTheTextOnlyIsDrawnInThem) {
  const QString picture = fixture("cat.jpg");
  const std::string sixteen =
      text(runConvert({"--fit", "shape", "--color=16", "-w", "10", picture}).out);
  static const std::regex escape("\x1b\\[([0-9;]*)m");
  ASSERT_TRUE(std::regex_search(sixteen, escape));
  for (std::sregex_iterator e(sixteen.begin(), sixteen.end(), escape), end; e != end; ++e)
    EXPECT_TRUE(std::regex_match((*e)[1].str(), std::regex("((3|4|9|10)[0-7];?)*|0"))) << (*e)[1];
  const auto page = [&](const char* depth) {
    return runConvert({"--fit", "shape", "--format", "html", depth, "-w", "10", "-o", "-", picture})
        .out;
  };
  EXPECT_EQ(page("--color=16"), page("--color"));
}

QStringList lines(const std::string& text) {
  QStringList all = QString::fromStdString(text).split('\n');
  if (!all.isEmpty() && all.back().isEmpty()) all.pop_back();
  return all;
}

// The pixels of a drawn page that are plainly red and plainly blue (one channel above `high`,
// the others below `low`), and where they lie.
struct RedAndBlue {
  int red = 0, blue = 0;
  QRect redArea, blueArea;
};
RedAndBlue redAndBlueOf(const QImage& shot, int high, int low) {
  RedAndBlue found;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor colour = shot.pixelColor(x, y);
      if (colour.red() > high && colour.green() < low && colour.blue() < low)
        ++found.red, found.redArea |= QRect(x, y, 1, 1);
      if (colour.blue() > high && colour.red() < low && colour.green() < low)
        ++found.blue, found.blueArea |= QRect(x, y, 1, 1);
    }
  return found;
}

// The characters stay those of the text without colour, each cell in its ink and paper; the ink
// alone without --color is a usage error.
TEST_F(ColourOutput, InkAndPaperOfEveryCell) {
  const QString picture = fixture("two_tone_10x15.bmp");
  const std::string coloured = text(runConvert({"--color", "-w", "10", picture}).out);
  EXPECT_EQ(withoutEscapes(coloured), plain(picture));
  EXPECT_NE(coloured.find("38;2;0;0;0;48;2;0;0;0m"), std::string::npos);
  EXPECT_NE(coloured.find("38;2;255;255;255;48;2;255;255;255m"), std::string::npos);
  EXPECT_EQ(runConvert({"--fg-only", "-w", "10", picture}).exitCode, 2);
}

TEST_F(ColourOutput, APageOfTwoColoursForTheBrowser) {
  const QString picture = redAndBlue();
  ASSERT_EQ(runConvert({"--format", "html", "--color", "-w", "10", "-o", "web", picture}).exitCode,
            0);
  const QJsonObject page = parsedPage(QStringLiteral("web/red_blue_40x20.html"));
  EXPECT_EQ(page["title"].toString(), QStringLiteral("red_blue_40x20.bmp"));
  EXPECT_EQ(pageLines(page), lines(plain(picture)));
  // Drawn, the page is red on the left and blue on the right, paper and ink, on the ground of
  // the picture: dark for this mostly dark one.
  const QImage shot = chromiumShot(QStringLiteral("web/red_blue_40x20.html"), 400, 300);
  ASSERT_FALSE(shot.isNull()) << "chromium did not draw the page";
  const auto [red, blue, redArea, blueArea] = redAndBlueOf(shot, 240, 20);
  // Five cells of each colour on five lines, each at least 12 pixels square.
  EXPECT_GT(red, 25 * 144);
  EXPECT_GT(blue, 25 * 144);
  EXPECT_EQ(redArea.right() + 1, blueArea.left());
  EXPECT_EQ(redArea.height(), blueArea.height());
  EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(Qt::black));
  ASSERT_EQ(runConvert({"--format", "html", "--color", "--background", "light", "-w", "10", "-o",
                        "web", picture})
                .exitCode,
            0);
  const QImage light = chromiumShot(QStringLiteral("web/red_blue_40x20.html"), 400, 300);
  ASSERT_FALSE(light.isNull()) << "chromium did not draw the page";
  EXPECT_EQ(light.pixelColor(light.width() - 1, light.height() - 1), QColor(Qt::white));
}

TEST_F(ColourOutput, APageForTheBrowser) {
  const QString picture = redAndBlue();
  ASSERT_EQ(
      runConvert({"--format", "html", "--color", "--fg-only", "-w", "10", "-o", "web", picture})
          .exitCode,
      0);
  const QJsonObject page = parsedPage(QStringLiteral("web/red_blue_40x20.html"));
  EXPECT_EQ(page["doctype"].toString(), QStringLiteral("DOCTYPE html"));
  EXPECT_EQ(page["lang"].toString(), QStringLiteral("ja"));
  EXPECT_EQ(page["title"].toString(), QStringLiteral("red_blue_40x20.bmp"));
  EXPECT_EQ(page["pres"].toInt(), 1);
  EXPECT_TRUE(page["font"].toString().startsWith(QStringLiteral("'IPAGothic'")));
  EXPECT_EQ(pageLines(page), lines(plain(picture)));
  for (const QJsonValue& line : page["lines"].toArray()) {
    const QJsonArray runs = line.toArray();
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0]["color"].toString(), QStringLiteral("#ff0000"));
    EXPECT_EQ(runs[1]["color"].toString(), QStringLiteral("#0000ff"));
  }
  // Drawn, the page holds red ink on the left and blue on the right; the picture is mostly dark
  // (its mean grey below the middle), so by default the page's ground is black.
  const QImage shot = chromiumShot(QStringLiteral("web/red_blue_40x20.html"), 400, 300);
  ASSERT_FALSE(shot.isNull()) << "chromium did not draw the page";
  const auto [red, blue, redArea, blueArea] = redAndBlueOf(shot, 200, 80);
  EXPECT_GT(red, 100);
  EXPECT_GT(blue, 100);
  EXPECT_LT(redArea.right(), blueArea.left());
  EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(Qt::black));
  ASSERT_EQ(runConvert({"--format", "html", "--background=light", "--color", "-w", "10", "-o",
                        "light", picture})
                .exitCode,
            0);
  EXPECT_EQ(
      chromiumShot(QStringLiteral("light/red_blue_40x20.html"), 400, 300).pixelColor(399, 299),
      QColor(Qt::white));
}

// Turned round, the page is white on black; to standard output it is the same page.
TEST_F(ColourOutput, ALightOnDarkPage) {
  const QString picture = fixture("cat.jpg");
  const ConvertRun run = runConvert({"--format", "html", "--invert", "-w", "20", picture});
  EXPECT_EQ(run.exitCode, 0);
  QFile page(QStringLiteral("cat.html"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write(run.out);
  page.close();
  EXPECT_EQ(pageLines(parsedPage(QStringLiteral("cat.html"))),
            lines(text(runConvert({"--invert", "-w", "20", picture}).out)));
  const QImage shot = chromiumShot(QStringLiteral("cat.html"), 600, 500);
  ASSERT_FALSE(shot.isNull()) << "chromium did not draw the page";
  EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(Qt::black));
  int light = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) light += qGray(shot.pixel(x, y)) > 200;
  EXPECT_GT(light, 2000);
}

}  // namespace
}  // namespace zenbrio
