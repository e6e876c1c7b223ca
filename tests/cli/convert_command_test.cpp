// zenbrio-convert as a shell runs it: the built executable in a fresh folder, its exit status,
// its standard output and error, and the files it leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "platform/files/whole_file.h"
#include "platform/iconv_code_page_932.h"
#include "support/convert_process.h"
#include "support/fixtures.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

const QString KanjiOnly = QStringLiteral("CharDataBase/＊＊＊＊＊＊＊.dat");
// Where the databases are without a base folder: the cache folder the tests give.
const QString CacheBase = QStringLiteral("cache/zenbrio/");
// The database of runs, named on the command line: the selection's own file must hold the
// selection's characters, and it is not that.
const QString Runs = QStringLiteral("cache/runs.dat");

// The absolute path of a file under the current folder, as the command names it.
std::string absolute(const QString& path) {
  return QDir::current().absoluteFilePath(path).toStdString();
}

// The text of two_tone_10x15.bmp at 10 characters with the database of runs: white cells get
// "一", black cells "鬱", whatever the random pick within a run.
const std::vector<std::string> TwoTone = {
    "鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱", "鬱一一一一一一一一鬱", "鬱一鬱鬱鬱鬱鬱鬱一鬱", "鬱一鬱一一一一鬱一鬱",
    "鬱一鬱一鬱鬱一鬱一鬱", "鬱一鬱一鬱鬱一鬱一鬱", "鬱一鬱一一一一鬱一鬱", "鬱一鬱鬱鬱鬱鬱鬱一鬱",
    "鬱一一一一一一一一鬱", "鬱鬱鬱鬱鬱鬱鬱鬱鬱鬱", "一一一一一一一一一一", "鬱一鬱一鬱一鬱一鬱一",
    "一鬱一鬱一鬱一鬱一鬱", "一一一一一一一一一一", "鬱鬱鬱鬱鬱一一一一一"};

std::string joined(const std::vector<std::string>& lines, const char* end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

std::string codePage932(const std::vector<std::string>& lines) {
  return *zenbrio::codePage932().encode(joined(lines, "\r\n"));
}

std::string fileBytes(const QString& path) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(path.toStdString(), bytes)) << path.toStdString();
  return bytes;
}

std::vector<std::string> sortedLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string terminalErrorOf(std::vector<std::string> args) {
  args.insert(args.begin(), {"-d", Runs.toStdString()});
  return runOnTerminal(args, false);
}

// A real JPEG 10 pixels wide, too tall for the grid of ten characters: 40000 lines.
QString tallJpeg() {
  QImage picture(10, 40000, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  return picture.save(QStringLiteral("tall.jpg"), "JPEG") ? QStringLiteral("tall.jpg") : QString();
}

// A cache folder, and every run with the database of runs unless it names another.
class ConvertCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(CacheBase + "CharDataBase"));
    ASSERT_TRUE(QFile::copy(fixture("runs_of_31.dat"), Runs));
  }
  static ConvertRun runConvert(const QStringList& args) {
    return test::runConvert(args.contains("-d") ? args : QStringList{"-d", Runs} + args);
  }
};

TEST_F(ConvertCommand, OnePictureToStandardOutputInUtf8) {
  const ConvertRun run =
      runConvert({"-w", "10", "-e", "utf-8", "-o", "-", fixture("two_tone_10x15.bmp")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(text(run.out), joined(TwoTone, "\n"));
  EXPECT_EQ(text(run.err), "");
  // Nothing but the cache is left in the current folder.
  EXPECT_EQ(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"cache"});
}

TEST_F(ConvertCommand, ResultFilesAreCodePage932NamedAfterThePicture) {
  ASSERT_TRUE(QFile::copy(fixture("two_tone_10x15.bmp"), QStringLiteral("TWO.BMP")));
  ASSERT_TRUE(QFile::copy(fixture("two_tone_10x15.bmp"), QStringLiteral("two.jpeg.bmp")));
  ASSERT_TRUE(QFile::copy(fixture("picture.jpg"), QStringLiteral("cat.jpeg")));
  const ConvertRun run =
      runConvert({"-w", "10", "-o", "Results", "TWO.BMP", "two.jpeg.bmp", "cat.jpeg"});
  EXPECT_EQ(run.exitCode, 0) << text(run.err);
  EXPECT_EQ(text(run.err), "");
  EXPECT_EQ(fileBytes(QStringLiteral("Results/TWO.txt")), codePage932(TwoTone));
  EXPECT_EQ(fileBytes(QStringLiteral("Results/two.jpeg.txt")), codePage932(TwoTone));
  // 64 pixels at 10 characters: cells of 6, 10 characters on 8 lines, 22 bytes a line.
  EXPECT_EQ(fileBytes(QStringLiteral("Results/cat.txt")).size(), 8u * 22u);
}

// A result replaced keeps the permissions it was given: a read-only one stays read-only.
TEST_F(ConvertCommand, AReplacedResultKeepsItsMode) {
  ASSERT_TRUE(QFile::copy(fixture("two_tone_10x15.bmp"), QStringLiteral("two.bmp")));
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("Results")));
  for (const mode_t mode : {mode_t{0440}, mode_t{0700}}) {
    QFile old(QStringLiteral("Results/two.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ASSERT_EQ(::chmod("Results/two.txt", mode), 0);
    const ConvertRun run = runConvert({"-w", "10", "-o", "Results", "two.bmp"});
    EXPECT_EQ(run.exitCode, 0) << text(run.err);
    EXPECT_EQ(fileBytes(QStringLiteral("Results/two.txt")), codePage932(TwoTone));
    struct stat status {};
    ASSERT_EQ(::stat("Results/two.txt", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, mode);
    ASSERT_TRUE(QFile::remove(QStringLiteral("Results/two.txt")));
  }
}

TEST_F(ConvertCommand, OutputFolderAndBaseFolder) {
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("work/out")));
  const ConvertRun run =
      runConvert({"--base", "work", "-o", "work/out", "-w", "10", fixture("two_tone_10x15.bmp")});
  EXPECT_EQ(run.exitCode, 0) << text(run.err);
  EXPECT_EQ(fileBytes(QStringLiteral("work/out/two_tone_10x15.txt")), codePage932(TwoTone));
  // The working folders are made silently, as a first start of the window makes them.
  EXPECT_TRUE(QFileInfo(QStringLiteral("work/Results")).isDir());
  EXPECT_EQ(text(run.err), "");
}

// The marks and the names of a selection lead to the same database file, built by the first run.
TEST(ConvertCommandLine, ASelectionIsBuiltOnceUnderItsKey) {
  const ConvertRun first =
      runConvert({"-s", "カひ", "-w", "10", "-o", "-", fixture("picture.jpg")});
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(text(first.err),
            "zenbrio-convert: " + absolute("cache/zenbrio/CharDataBase/＊＊ひカ＊＊＊.dat") +
                ": 選択された文字種類のデータベースの作成が完了しました\n");
  const std::string dataBase =
      fileBytes(QStringLiteral("cache/zenbrio/CharDataBase/＊＊ひカ＊＊＊.dat"));
  EXPECT_EQ(dataBase.substr(0, 8), " 3134 \r\n");
  const ConvertRun second =
      runConvert({"-s", "hiragana,katakana", "-w", "10", "-o", "-", fixture("picture.jpg")});
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(text(second.err), "");
  EXPECT_EQ(second.out, first.out);
}

TEST(ConvertCommandLine, ABaseFolderThatCannotHoldTheWorkingFoldersConvertsNothing) {
  const ConvertRun run = runConvert({"--base", "missing", fixture("picture.jpg")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(text(run.err),
            "zenbrio-convert: missing/CharDataBase: 作業フォルダを作成できません\n"
            "zenbrio-convert: missing/Results: 作業フォルダを作成できません\n");
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("missing")));
}

TEST_F(ConvertCommand, ADatabaseFileByName) {
  ASSERT_TRUE(QFile::rename(Runs, QStringLiteral("runs.dat")));
  const ConvertRun run = runConvert(
      {"-d", "runs.dat", "-w", "10", "-e", "cp932", "-o", "-", fixture("two_tone_10x15.bmp")});
  EXPECT_EQ(run.exitCode, 0) << text(run.err);
  EXPECT_EQ(text(run.out), codePage932(TwoTone));
  EXPECT_FALSE(QFileInfo::exists(CacheBase + KanjiOnly));
}

TEST_F(ConvertCommand, RefusedPicturesAreNamedAndTheOthersConverted) {
  ASSERT_TRUE(QDir().mkdir(QStringLiteral("folder.jpg")));
  ASSERT_TRUE(writeWholeFile("moon.webp", "RIFF\x24\0\0\0WEBPVP8 "));
  ASSERT_TRUE(writeWholeFile("empty.jpg", ""));
  // A link that leads to itself cannot be opened, not even by root.
  ASSERT_EQ(symlink("loop.jpg", "loop.jpg"), 0);
  ASSERT_EQ(symlink("missing.jpg", "gone.jpg"), 0);
  struct Case {
    QString picture;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {fixture("notapicture.gif"), "対応していない画像形式です"},
      {QStringLiteral("moon.webp"), "対応していない画像形式です"},
      {QStringLiteral("empty.jpg"), "画像ファイルを読み込めません"},
      {QStringLiteral("loop.jpg"), "ファイルを開けません"},
      {fixture("truncated.jpg"), "画像ファイルを読み込めません"},
      {fixture("truncated.bmp"), "画像ファイルを読み込めません"},
      {fixture("truncated.gif"), "画像ファイルを読み込めません"},
      {fixture("damaged.jpg"), "画像ファイルを読み込めません"},
      {fixture("png_cut.png"), "画像ファイルを読み込めません"},
      {fixture("png_no_end.png"), "画像ファイルを読み込めません"},
      {fixture("png_bad_checksum.png"), "画像ファイルを読み込めません"},
      // Kinds the command does not take, whatever their names.
      {fixture("not_xbm_cut.bmp"), "対応していない画像形式です"},
      {fixture("not_ppm.tif"), "対応していない画像形式です"},
      {fixture("not_ico.gif"), "対応していない画像形式です"},
      {fixture("not_xpm.jpg"), "対応していない画像形式です"},
      {QStringLiteral("missing.jpg"), "ファイルが見つかりません"},
      {QStringLiteral("gone.jpg"), "ファイルが見つかりません"},
      {QStringLiteral("/dev/null"), "画像ファイルを読み込めません"},
      {QStringLiteral("folder.jpg"), "画像ファイルを読み込めません"},
      {fixture("narrow.bmp"), "画像の幅が10ピクセル未満のため、使用できません"},
      {fixture("picture.bmp"),
       "画像の幅（40 ピクセル）が目標の 50 文字／行より狭いため、変換できません"},
      {jpegClaiming("huge.jpg", 20000, 20000), "画像が大きすぎるため、使用できません"},
      {jpegClaiming("narrow.jpg", 9, 16), "画像の幅が10ピクセル未満のため、使用できません"},
      {tallJpeg(), "画像の高さが大きすぎるため、使用できません"},
      // Too tall, and cut off besides: told as cut off, since the window decodes a picture
      // before it judges its size.
      {jpegClaiming("cut_tall.jpg", 10, 60000), "画像ファイルを読み込めません"},
  };
  QStringList pictures = {fixture("cat.jpg")};
  std::string expected;
  for (const Case& c : cases) {
    pictures << c.picture;
    expected += "zenbrio-convert: " + c.picture.toStdString() + ": " + c.reason + "\n";
  }
  // By shape too a JPEG is streamed, and refused all the same.
  for (const char* fit : {"standard", "shape"}) {
    const QStringList options = {"--fit", fit, "-w", "50"};
    const ConvertRun run = runConvert(options + pictures);
    EXPECT_EQ(run.exitCode, 1) << fit;
    // With one job at a time the failures come in the order of the pictures; with several
    // they may not, so the lines are compared as a set.
    EXPECT_EQ(sortedLines(text(run.err)), sortedLines(expected)) << fit;
    EXPECT_EQ(run.out, runConvert(options + QStringList{fixture("cat.jpg")}).out) << fit;
  }
}

// The first picture to claim a result name has it; the later ones are named and not converted.
TEST_F(ConvertCommand, PicturesOfTheSameResultNameInOneBatch) {
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("a")));
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("b")));
  ASSERT_TRUE(QFile::copy(fixture("two_tone_10x15.bmp"), QStringLiteral("a/cat.bmp")));
  ASSERT_TRUE(QFile::copy(fixture("picture.jpg"), QStringLiteral("b/cat.jpg")));
  ASSERT_TRUE(QFile::copy(fixture("photo.png"), QStringLiteral("cat.png")));
  const ConvertRun run =
      runConvert({"-w", "10", "-j", "3", "-o", "out/new", "a/cat.bmp", "b/cat.jpg", "cat.png"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(sortedLines(text(run.err)),
            sortedLines("zenbrio-convert: b/cat.jpg: 変換結果ファイル名が重複しています\n"
                        "zenbrio-convert: cat.png: 変換結果ファイル名が重複しています\n"));
  // The folder is made with its parents.
  EXPECT_EQ(fileBytes(QStringLiteral("out/new/cat.txt")), codePage932(TwoTone));
  EXPECT_EQ(QDir(QStringLiteral("out/new")).entryList(QDir::Files), QStringList{"cat.txt"});
}

TEST_F(ConvertCommand, AResultThatCannotBeWrittenFailsThatPicture) {
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("Results/two_tone_10x15.txt")));
  const ConvertRun run = runConvert({"-j", "1", "-w", "10", "-o", "Results",
                                     fixture("two_tone_10x15.bmp"), fixture("picture.jpg")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(text(run.err),
            "zenbrio-convert: Results/two_tone_10x15.txt: 変換結果ファイルを保存できません\n");
  EXPECT_TRUE(QFileInfo::exists(QStringLiteral("Results/picture.txt")));
}

// The lines of a database file, line ends kept.
std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size() - 1) + 1;
    lines.push_back(bytes.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line;
  return bytes;
}

TEST_F(ConvertCommand, ADamagedDatabaseIsRefusedAndNothingConverted) {
  // The selection's own file, built by a first run, then damaged as a one-line edit would: a
  // code into another level-1 kanji (亜 into 唖), two entries out of ink order, or no database.
  const QString own = CacheBase + KanjiOnly;
  ASSERT_EQ(test::runConvert({"-w", "10", fixture("two_tone_10x15.bmp")}).exitCode, 0);
  const std::string built = fileBytes(own);
  std::vector<std::string> changedCode = linesOf(built);
  ASSERT_EQ(changedCode.size(), 5933u);
  const auto at = std::find(changedCode.begin() + 3, changedCode.end(), "-30561 \r\n");
  ASSERT_NE(at, changedCode.end());
  *at = "-30560 \r\n";
  std::vector<std::string> swapped = linesOf(built);
  std::swap(swapped[3], swapped[5931]);
  std::swap(swapped[4], swapped[5932]);
  const std::string refusedOwn = "zenbrio-convert: " + absolute(own) +
                                 ": 文字種類データベースファイルを読み込めません\n"
                                 "削除すると次の実行で作り直されます: " +
                                 absolute(own) + "\n";
  for (const std::string& damaged :
       {joinedLines(changedCode), joinedLines(swapped), std::string("not a database\r\n")}) {
    ASSERT_TRUE(writeWholeFile(own.toStdString(), damaged));
    const ConvertRun run = test::runConvert({"-w", "10", fixture("two_tone_10x15.bmp")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(text(run.err), refusedOwn);
    EXPECT_EQ(text(run.out), "");
  }
  // As the line says, removing it mends it.
  ASSERT_TRUE(QFile::remove(own));
  const ConvertRun rebuilt = test::runConvert({"-w", "10", fixture("two_tone_10x15.bmp")});
  EXPECT_EQ(rebuilt.exitCode, 0);
  EXPECT_EQ(fileBytes(own), built);

  // A file named on the command line may hold any characters, in ink order; it is never built,
  // so its refusal is one line.
  std::vector<std::string> runs = linesOf(fileBytes(Runs));
  std::swap(runs[4], runs[runs.size() - 1]);
  ASSERT_TRUE(writeWholeFile("unordered.dat", joinedLines(runs)));
  ASSERT_TRUE(writeWholeFile("short.dat", " 2965 \r\n 700 \r\n 100 \r\n-30561 \r\n"));
  ASSERT_TRUE(
      writeWholeFile("longer.dat", fileBytes(Runs) + "-30561 \r\n 123 \r\n-30561 \r\n 123 \r\n"));
  for (const char* named : {"unordered.dat", "short.dat", "longer.dat", "missing.dat"}) {
    const ConvertRun run = runConvert({"-d", named, fixture("two_tone_10x15.bmp")});
    EXPECT_EQ(run.exitCode, 1) << named;
    EXPECT_EQ(text(run.err), "zenbrio-convert: " + std::string(named) +
                                 ": 文字種類データベースファイルを読み込めません\n");
    EXPECT_EQ(text(run.out), "") << named;
  }
}

TEST_F(ConvertCommand, TheTextDependsNeitherOnJobsNorOnTheOrder) {
  const std::vector<std::pair<const char*, const char*>> pictures = {
      {"cat.jpg", "cat.txt"},
      {"picture.jpg", "picture.txt"},
      {"PHOTO.JPG", "PHOTO.txt"},
      {"photo.png", "photo.txt"},
      {"paletted.bmp", "paletted.txt"}};
  QStringList inOrder;
  for (const auto& [picture, result] : pictures) inOrder << fixture(picture);
  const QStringList reversed(inOrder.rbegin(), inOrder.rend());
  // By shape the threads share one run's layouts of the characters.
  for (const QString fit : {"standard", "shape"}) {
    const QString one = fit + "-one";
    const QString many = fit + "-many";
    ASSERT_TRUE(QDir().mkdir(one));
    ASSERT_TRUE(QDir().mkdir(many));
    const QStringList args = {"--fit", fit, "-w", "10"};
    ASSERT_EQ(runConvert(args + QStringList{"-j", "1", "-o", one} + inOrder).exitCode, 0);
    ASSERT_EQ(runConvert(args + QStringList{"-j", "5", "-o", many} + reversed).exitCode, 0);
    for (const auto& [picture, result] : pictures) {
      const std::string alone =
          text(runConvert(args + QStringList{"-e", "cp932", "-o", "-", fixture(picture)}).out);
      EXPECT_EQ(fileBytes(one + "/" + result), alone) << picture << " " << fit.toStdString();
      EXPECT_EQ(fileBytes(many + "/" + result), alone) << picture << " " << fit.toStdString();
    }
  }
}

// On a terminal a batch shows one line rewritten in place, cleared at the end; a single picture
// and --quiet show none.
TEST_F(ConvertCommand, ProgressOnATerminal) {
  const std::string picture = fixture("two_tone_10x15.bmp").toStdString();
  const std::string jpeg = fixture("picture.jpg").toStdString();
  EXPECT_EQ(terminalErrorOf({"-j", "1", "-w", "10", picture, jpeg}),
            "1/2 two_tone_10x15.bmp\r\x1b[K2/2 picture.jpg\r\x1b[K");
  EXPECT_EQ(terminalErrorOf({"-w", "10", picture}), "");
  EXPECT_EQ(terminalErrorOf({"-q", "-w", "10", picture, jpeg}), "");
  // A failure clears the line before it is told.
  EXPECT_EQ(terminalErrorOf({"-j", "1", "-w", "10", picture, "missing.jpg"}),
            "1/2 two_tone_10x15.bmp\r\x1b[Kzenbrio-convert: missing.jpg: "
            "ファイルが見つかりません\r\n2/2 missing.jpg\r\x1b[K");
}

TEST(ConvertCommandLine, UsageErrorsExitWithTwoAndAPointerToHelp) {
  struct Case {
    QStringList args;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{}, "no picture given"},
      {{"-w", "200", "a.jpg"}, "--width must be a whole number from 10 to 120, not '200'"},
      {{"-s", "英X", "a.jpg"},
       "unknown character group in '英X': use the marks 英数ひカギロ二 or the names "
       "latin,digits,hiragana,katakana,greek,cyrillic,kanji2"},
      {{"--frobnicate", "a.jpg"}, "unknown option '--frobnicate'"},
      {{"--fit", "outline", "a.jpg"}, "unknown fit 'outline': use standard or shape"},
      {{"--format", "pdf", "a.jpg"}, "unknown format 'pdf': use text or html"},
  };
  for (const Case& c : cases) {
    const ConvertRun run = runConvert(c.args, inEnglish());
    EXPECT_EQ(run.exitCode, 2) << c.reason;
    EXPECT_EQ(text(run.err), "zenbrio-convert: " + c.reason +
                                 "\nTry 'zenbrio-convert --help' for more information.\n");
    EXPECT_EQ(text(run.out), "");
  }
  // Nothing is made before the command line is understood.
  EXPECT_TRUE(QDir().isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

TEST(ConvertCommandLine, HelpAndVersion) {
  const ConvertRun version = runConvert({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(text(version.out), "zenbrio-convert " ZENBRIO_TEST_VERSION "\n");
  const ConvertRun help = runConvert({"-h"}, inEnglish());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(text(help.err), "");
  for (const char* option :
       {"--width", "--brightness", "--set", "--database", "--output", "--encoding", "--base",
        "--jobs", "--quiet", "--help", "--version", "--fit", "--background", "--invert", "--color",
        "--format", "英数ひカギロ二", "Exit status"})
    EXPECT_NE(text(help.out).find(option), std::string::npos) << option;
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Results")));
}

}  // namespace
}  // namespace zenbrio
