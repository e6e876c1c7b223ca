// zenbrio-convert as a filter in a shell: its text on standard output, as wide as the terminal,
// from standard input, in the locale's encoding, and quiet when its reader goes away.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "platform/files/whole_file.h"
#include "platform/iconv_code_page_932.h"
#include "support/convert_process.h"
#include "support/fixtures.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// The database of runs in the cache folder the tests give, named on every command line: the
// selection's own file must hold the selection's characters, and it is not that.
const QString Runs = QStringLiteral("cache/runs.dat");

class Filter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("cache/zenbrio/CharDataBase")));
    ASSERT_TRUE(QFile::copy(fixture("runs_of_31.dat"), Runs));
  }
  static ConvertRun runConvert(const QStringList& args, const QProcessEnvironment& extra = {},
                               const QString& input = {}) {
    return test::runConvert(QStringList{"-d", Runs} + args, extra, input);
  }
  static std::string runOnTerminal(std::vector<std::string> args, bool outputToo, int columns,
                                   int rows, const std::vector<std::string>& environment = {}) {
    args.insert(args.begin(), {"-d", Runs.toStdString()});
    return test::runOnTerminal(args, outputToo, columns, rows, environment);
  }

  std::string at(const char* target, const QString& picture = fixture("cat.jpg")) {
    return text(runConvert({"-w", target, picture}).out);
  }
  // On a terminal that does not answer the background query, as there: for a dark one.
  std::string onTerminalAt(const char* target) {
    return replaced(text(runConvert({"--background=dark", "-w", target, fixture("cat.jpg")}).out),
                    "\n", "\r\n");
  }
};

// The cat is 451 x 300 pixels: at 34 its cells are 13 pixels, 34 characters on 23 lines, which
// 80 x 24 holds with the prompt's row to spare, while 35 gives 37 characters on 25 lines.
TEST_F(Filter, TheTerminalsSizeSetsTheTarget) {
  const struct {
    int columns;
    int rows;
    std::vector<std::string> environment;
    const char* target;
  } cases[] = {
      {80, 24, {}, "34"},
      {200, 50, {}, "64"},
      {300, 30, {}, "41"},
      // COLUMNS and LINES stand for what the terminal says.
      {80, 24, {"COLUMNS=200", "LINES=50"}, "64"},
      // Nothing fits a terminal this small: the usual 40.
      {16, 5, {}, "40"},
  };
  const std::string cat = fixture("cat.jpg").toStdString();
  for (const auto& c : cases)
    EXPECT_EQ(runOnTerminal({cat}, true, c.columns, c.rows, c.environment), onTerminalAt(c.target))
        << c.columns << "x" << c.rows;
  // Not on a terminal, and with a target given, the terminal has no say.
  EXPECT_EQ(text(runConvert({fixture("cat.jpg")}).out), at("40"));
  EXPECT_EQ(runOnTerminal({"-w", "10", cat}, true, 300, 30), onTerminalAt("10"));
}

TEST_F(Filter, PicturesFollowOneAnotherWithAnEmptyLineBetween) {
  const ConvertRun run = runConvert({"-w", "10", "-j", "3", fixture("cat.jpg"), "missing.jpg",
                                     fixture("photo.png"), fixture("picture.jpg")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(text(run.out), at("10") + "\n" + at("10", fixture("photo.png")) + "\n" +
                               at("10", fixture("picture.jpg")));
  EXPECT_EQ(text(run.err), "zenbrio-convert: missing.jpg: ファイルが見つかりません\n");
}

TEST_F(Filter, StandardInput) {
  ASSERT_TRUE(writeWholeFile("moon.webp", "RIFF\x24\0\0\0WEBPVP8 "));
  ASSERT_TRUE(writeWholeFile("empty", ""));
  const struct {
    QString input;
    std::string err;
  } cases[] = {
      {fixture("cat.jpg"), ""},
      {fixture("photo.png"), ""},
      {"moon.webp", "zenbrio-convert: -: 対応していない画像形式です\n"},
      {"empty", "zenbrio-convert: -: 画像ファイルを読み込めません\n"},
      {fixture("truncated.jpg"), "zenbrio-convert: -: 画像ファイルを読み込めません\n"},
  };
  for (const auto& c : cases) {
    for (const char* fit : {"classic", "shape"}) {
      const ConvertRun run = runConvert({"--fit", fit, "-w", "10", "-"}, {}, c.input);
      const std::string from = c.input.toStdString() + " " + fit;
      EXPECT_EQ(text(run.err), c.err) << from;
      EXPECT_EQ(run.exitCode, c.err.empty() ? 0 : 1) << from;
      if (c.err.empty())
        EXPECT_EQ(run.out, runConvert({"--fit", fit, "-w", "10", c.input}).out) << from;
      else
        EXPECT_EQ(text(run.out), "") << from;
    }
  }
  // With -o the text of standard input is "stdin.txt".
  EXPECT_EQ(runConvert({"-w", "10", "-o", "out", "-"}, {}, fixture("cat.jpg")).exitCode, 0);
  std::string bytes;
  EXPECT_TRUE(readWholeFile("out/stdin.txt", bytes));
  EXPECT_EQ(bytes, *codePage932().encode(replaced(at("10"), "\n", "\r\n")));
}

// A locale of Shift_JIS, made for the test: glibc ships its source but no compiled locale.
QString shiftJisLocale() {
  if (QFile::exists(QStringLiteral("locale/ja_JP.SJIS"))) return QStringLiteral("ja_JP.SJIS");
  QDir().mkdir(QStringLiteral("locale"));
  const int made = std::system("localedef -c -f SHIFT_JIS -i ja_JP locale/ja_JP.SJIS 2>/dev/null");
  (void)made;
  return QFile::exists(QStringLiteral("locale/ja_JP.SJIS")) ? QStringLiteral("ja_JP.SJIS")
                                                            : QString();
}

TEST_F(Filter, TheLocaleChoosesTheEncodingOfStandardOutput) {
  const QString shiftJis = shiftJisLocale();
  if (shiftJis.isEmpty()) GTEST_SKIP() << "localedef cannot make a Shift_JIS locale here";
  const std::string utf8 = at("10");
  const std::string cp932 = *codePage932().encode(replaced(utf8, "\n", "\r\n"));
  QProcessEnvironment japanese;
  japanese.insert(QStringLiteral("LOCPATH"), QDir::current().absoluteFilePath("locale"));
  japanese.insert(QStringLiteral("LC_ALL"), shiftJis);
  const QString cat = fixture("cat.jpg");
  EXPECT_EQ(text(runConvert({"-w", "10", cat}, japanese).out), cp932);
  EXPECT_EQ(text(runConvert({"-w", "10", "-e", "utf-8", cat}, japanese).out), utf8);
  EXPECT_EQ(text(runConvert({"-w", "10", "-o", "-", cat}, japanese).out), cp932);
  EXPECT_EQ(text(runConvert({"-w", "10", "-e", "cp932", cat}).out), cp932);
  // Result files are the window's, code page 932, whatever the locale.
  ASSERT_EQ(runConvert({"-w", "10", "-o", "out", cat}).exitCode, 0);
  std::string bytes;
  EXPECT_TRUE(readWholeFile("out/cat.txt", bytes));
  EXPECT_EQ(bytes, cp932);
}

// How a run ended when its reader took a few bytes and went away, and what it said.
struct PipeEnd {
  int status = 0;
  std::string err;
};

PipeEnd readerGoesAway(bool signalIgnored) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  const std::string cat = fixture("cat.jpg").toStdString();
  std::vector<std::string> args = {
      ZENBRIO_CONVERT, "-d", Runs.toStdString(), "-w", "120", "-j", "1"};
  for (int k = 0; k < 40; ++k) args.push_back(cat);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string cache =
      "XDG_CACHE_HOME=" + QDir::current().absoluteFilePath("cache").toStdString();
  std::vector<char*> environment = {const_cast<char*>(cache.c_str()), nullptr};
  // An ignored signal stays ignored in the child, as a shell or a script may leave it.
  const sighandler_t before = signal(SIGPIPE, signalIgnored ? SIG_IGN : SIG_DFL);
  pid_t child = 0;
  posix_spawn(&child, ZENBRIO_CONVERT, &actions, nullptr, argv.data(), environment.data());
  signal(SIGPIPE, before);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  char some[100];
  const ssize_t got = read(out[0], some, sizeof some);
  EXPECT_GT(got, 0);
  close(out[0]);
  PipeEnd end;
  char buffer[4096];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;)
    end.err.append(buffer, static_cast<std::size_t>(n));
  close(err[0]);
  waitpid(child, &end.status, 0);
  return end;
}

TEST_F(Filter, AClosedPipeEndsTheRunQuietly) {
  for (bool ignored : {false, true}) {
    const PipeEnd end = readerGoesAway(ignored);
    EXPECT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == SIGPIPE) << ignored;
    EXPECT_EQ(end.err, "") << ignored;
  }
}

TEST(FilterQuiet, QuietTellsOnlyErrors) {
  const ConvertRun built = runConvert({"-q", "-w", "10", fixture("picture.jpg"), "missing.jpg"});
  EXPECT_EQ(built.exitCode, 1);
  EXPECT_EQ(text(built.err), "zenbrio-convert: missing.jpg: ファイルが見つかりません\n");
  EXPECT_TRUE(QFile::exists(QStringLiteral("cache/zenbrio/CharDataBase/＊＊＊＊＊＊＊.dat")));
  EXPECT_FALSE(built.out.isEmpty());
}

}  // namespace
}  // namespace zenbrio
