// zenbrio-convert as a newcomer from other text-art tools tries it: the text fitted to a box of
// characters and lines, characters of one's own, several pictures on one web page, and the
// messages of a first run that leave the text on an 80 x 24 screen whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <set>

#include "support/convert_process.h"
#include "support/fixtures.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// 64 kanji of few strokes.
const std::string Kanji64 =
    "一二三人入八十上下口工土士大小山川子女寸干弓才丸久之乞刃亡凡千叉勺及夕万与丈已巳巾"
    "乏井云互五亢仁仏介元公六内円冗凶化区午升厄友反";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The characters of a UTF-8 line, each as its bytes.
std::vector<std::string> charactersOf(const std::string& line) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t next = i + 1;
    while (next < line.size() && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80) ++next;
    characters.push_back(line.substr(i, next - i));
    i = next;
  }
  return characters;
}

// Columns on a terminal: the command's characters of three bytes or more are full-width.
int columnsOf(const std::string& line) {
  int columns = 0;
  for (const std::string& character : charactersOf(line)) columns += character.size() >= 3 ? 2 : 1;
  return columns;
}

std::size_t longestLine(const std::vector<std::string>& lines) {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, charactersOf(line).size());
  return longest;
}

QString picture4by3() {
  QImage picture(400, 300, QImage::Format_RGB32);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) picture.setPixel(x, y, qRgb(x * 255 / 400, y * 255 / 300, 128));
  return picture.save(QStringLiteral("four-by-three.bmp")) ? QStringLiteral("four-by-three.bmp")
                                                           : QString();
}

// The default set's database is built by the first run of each test and kept for the others:
// a planted file of other characters would be refused as not the selection's.
class BoxCharsPage : public ::testing::Test {};

// Within the box on both sides, and as large as it allows on the side that binds; on a
// terminal too, where the box and not the terminal decides.
TEST_F(BoxCharsPage, SizeAndHeightFitTheTextInTheirBox) {
  const QString picture = picture4by3();
  const struct {
    QStringList option;
    std::size_t chars;  // 0: any
    std::size_t lines;
  } cases[] = {
      {{"--size", "60x20"}, 60, 20}, {{"--size", "20x60"}, 20, 60},
      {{"--size=40×10"}, 40, 10},    {{"--height", "12"}, 0, 12},
      {{"--height=200"}, 0, 200},    {{"--size", "200x200"}, 200, 200},
  };
  for (const auto& c : cases) {
    const ConvertRun run = runConvert(c.option + QStringList{"-e", "utf-8", picture});
    ASSERT_EQ(run.exitCode, 0) << text(run.err);
    const std::vector<std::string> lines = linesOf(text(run.out));
    const std::size_t chars = longestLine(lines);
    const std::string what = c.option.join(' ').toStdString();
    EXPECT_LE(lines.size(), c.lines) << what;
    if (c.chars) {
      EXPECT_LE(chars, c.chars) << what;
    }
    // One target more would pass the box: within three lines or characters of its edge, or
    // the largest target there is.
    const bool full = lines.size() + 3 > c.lines || (c.chars && chars + 3 > c.chars);
    EXPECT_TRUE(full || chars >= 120) << what << ": " << chars << " x " << lines.size();
  }
  std::string crlf;
  for (char c : text(runConvert({"--size", "60x20", picture}).out))
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(runOnTerminal({"--size", "60x20", "--background=light", picture.toStdString()}, true,
                          200, 60),
            crlf);
  // A box smaller than any text gets the smallest text there is, ten characters a line.
  const ConvertRun tiny = runConvert({"--height", "1", "-e", "utf-8", picture});
  EXPECT_EQ(tiny.exitCode, 0);
  const std::size_t tinyChars = longestLine(linesOf(text(tiny.out)));
  EXPECT_TRUE(tinyChars == 10 || tinyChars == 11) << tinyChars;
}

TEST_F(BoxCharsPage, OwnCharactersMakeAndKeepTheirDatabaseInBothFits) {
  const QString picture = fixture("cat.jpg");
  const std::vector<std::string> own = charactersOf(Kanji64);
  ASSERT_EQ(own.size(), 64u);
  const std::set<std::string> allowed(own.begin(), own.end());
  std::string standardText;
  for (const char* fit : {"standard", "shape"}) {
    const ConvertRun first = runConvert({"--chars", QString::fromStdString(Kanji64), "--fit", fit,
                                         "-w", "30", "-e", "utf-8", picture});
    ASSERT_EQ(first.exitCode, 0) << text(first.err);
    for (const std::string& line : linesOf(text(first.out)))
      for (const std::string& character : charactersOf(line))
        EXPECT_TRUE(allowed.count(character)) << fit << ": " << character;
    // Kept: the next run, with the same characters in another order, builds nothing and
    // gives the same text.
    std::string reversed;
    for (auto at = own.rbegin(); at != own.rend(); ++at) reversed += *at;
    const ConvertRun again = runConvert({"--chars", QString::fromStdString(reversed), "--fit", fit,
                                         "-w", "30", "-e", "utf-8", picture});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(text(again.err), "") << fit;
    EXPECT_EQ(again.out, first.out) << fit;
    if (std::string(fit) == "standard")
      standardText = text(first.out);
    else
      EXPECT_NE(text(first.out), standardText) << "the shape fit chooses its own";
  }
  const QStringList kept = QDir(QStringLiteral("cache/zenbrio/CharDataBase"))
                               .entryList({QStringLiteral("chars-*.dat")}, QDir::Files);
  ASSERT_EQ(kept.size(), 1);
  EXPECT_TRUE(
      kept.front().contains(QRegularExpression(QStringLiteral("^chars-[0-9a-f]{16}\\.dat$"))));
  EXPECT_TRUE(QFile::exists(QStringLiteral("cache/zenbrio/CharDataBase/.") + kept.front() +
                            QStringLiteral(".layouts")));
  // Other characters, another database.
  const ConvertRun other =
      runConvert({"--chars", QString::fromStdString(Kanji64.substr(3)), "-w", "10", picture});
  EXPECT_EQ(other.exitCode, 0);
  EXPECT_EQ(QDir(QStringLiteral("cache/zenbrio/CharDataBase"))
                .entryList({QStringLiteral("chars-*.dat")}, QDir::Files)
                .size(),
            2);
}

TEST(BoxCharsPageLine, WhatCannotMakeADatabaseOrAFitIsAUsageError) {
  const std::string eleven = "一二三人入八十上下口工";
  const struct {
    QStringList args;
    std::string reason;
  } cases[] = {
      {{"--chars", QString::fromStdString(eleven.substr(3))},
       "--chars needs at least 11 characters"},
      {{"--chars", QString::fromStdString(eleven + "一")},
       "--chars: '一' is given twice; give each character once"},
      {{"--chars", QString::fromStdString(eleven + "a")},
       "--chars: 'a' is not a full-width character of JIS X 0208"},
      {{"--chars", QString::fromStdString(eleven + "ｱ")},
       "--chars: 'ｱ' is not a full-width character of JIS X 0208"},
      // The code page's own additions are not JIS X 0208: a circled digit, an IBM kanji.
      {{"--chars", QString::fromStdString(eleven + "①")},
       "--chars: '①' is not a full-width character of JIS X 0208"},
      {{"--chars", QString::fromStdString(eleven + "髙")},
       "--chars: '髙' is not a full-width character of JIS X 0208"},
      {{"--chars", QString::fromStdString(eleven + "😀")},
       "--chars: '😀' is not a full-width character of JIS X 0208"},
      {{"--chars", ""}, "--chars needs characters, not an empty text"},
      {{"--chars", QString::fromStdString(eleven), "-s", "ひ"},
       "--chars cannot be given with --set or --database"},
      {{"--size", "60"}, "--size must be WxH, characters per line by lines, not '60'"},
      {{"--size", "0x20"}, "--size must be WxH, characters per line by lines, not '0x20'"},
      {{"--size", "60x20", "--height", "5"}, "--size and --height cannot be given together"},
      {{"--height", "0"}, "--height must be a whole number from 1 to 100000, not '0'"},
      {{"-w", "40", "--height", "5"}, "--width cannot be given with --size or --height"},
  };
  for (const auto& c : cases) {
    const ConvertRun run = runConvert(c.args + QStringList{fixture("cat.jpg")}, inEnglish());
    EXPECT_EQ(run.exitCode, 2) << c.reason;
    EXPECT_EQ(text(run.err), "zenbrio-convert: " + c.reason +
                                 "\nTry 'zenbrio-convert --help' for more information.\n");
    EXPECT_EQ(text(run.out), "");
  }
  EXPECT_FALSE(QDir(QStringLiteral("cache/zenbrio/CharDataBase")).exists());
}

// One page on standard output, each picture's text in a section under its name, shown as the
// picture's own page shows it; result files stay one page each.
TEST_F(BoxCharsPage, SeveralPicturesMakeOnePageWithASectionEach) {
  const QString cat = fixture("cat.jpg");
  const QString photo = fixture("photo.png");
  // Each picture's section shows it as its own page does: in its two colours a cell, or with
  // --fg-only its ink alone in colour.
  struct Case {
    QStringList colour;
    std::string start, end;
  };
  for (const Case& c : {Case{{"--color"}, "<div class=\"pairs\"", "</div>"},
                        Case{{"--color", "--fg-only"}, "<pre>", "</pre>"}}) {
    const ConvertRun run =
        runConvert(QStringList{"--format", "html"} + c.colour +
                   QStringList{"-w", "10", "-j", "2", cat, "missing.jpg", photo});
    EXPECT_EQ(run.exitCode, 1);
    const std::string page = text(run.out);
    const auto count = [&](const std::string& what) {
      std::size_t n = 0;
      for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1))
        ++n;
      return n;
    };
    EXPECT_EQ(count("<!DOCTYPE html>"), 1u);
    EXPECT_EQ(count("</html>"), 1u);
    EXPECT_EQ(count("<section>"), 2u);
    EXPECT_LT(page.find("<h2>cat.jpg</h2>"), page.find("<h2>photo.png</h2>"));
    EXPECT_EQ(page.find("missing.jpg</h2>"), std::string::npos);
    EXPECT_NE(page.find("<title>cat.jpg, missing.jpg, photo.png</title>"), std::string::npos);
    for (const QString& one : {cat, photo}) {
      const std::string alone =
          text(runConvert(QStringList{"--format", "html"} + c.colour + QStringList{"-w", "10", one})
                   .out);
      const std::size_t start = alone.find(c.start);
      ASSERT_NE(start, std::string::npos) << one.toStdString();
      const std::string block = alone.substr(start, alone.find(c.end) - start);
      EXPECT_NE(page.find(block), std::string::npos) << one.toStdString();
    }
  }
  EXPECT_EQ(text(runConvert({"--format", "html", "-o", "web", "-w", "10", cat, photo}).err), "");
  EXPECT_EQ(QDir(QStringLiteral("web")).entryList(QDir::Files),
            (QStringList{QStringLiteral("cat.html"), QStringLiteral("photo.html")}));
}

// A first run builds its database and says so; on an 80 x 24 terminal the message fits its
// width and the text leaves the prompt's row, so that the text's first line stays in sight.
TEST(BoxCharsPageLine, AFirstRunsMessagesLeaveTheTextOnAnEightyByTwentyFourScreen) {
  const std::string screen =
      runOnTerminal({"--chars", Kanji64, fixture("cat.jpg").toStdString()}, true, 80, 24);
  const std::vector<std::string> lines = linesOf(screen);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front().rfind("zenbrio-convert: ", 0), 0u) << lines.front();
  for (const std::string& line : lines) EXPECT_LE(columnsOf(line), 80) << line;
  // The lines shown, the empty one after the last line end left out, and the prompt's row.
  const std::size_t shown = lines.size() - (lines.back().empty() ? 1 : 0);
  EXPECT_LE(shown + 1, 24u) << screen;
  EXPECT_GE(shown + 1, 22u) << "the text is as large as the screen allows";
}

}  // namespace
}  // namespace zenbrio
