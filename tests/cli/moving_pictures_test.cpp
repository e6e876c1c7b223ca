// Moving pictures through zenbrio-convert: played on a terminal, every frame off it, one page
// that plays them, and their first frame otherwise.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>

#include "support/convert_process.h"
#include "support/fixtures.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

// Terminal escape sequences; the tests find frames and the cursor's state by searching the
// captured output for them.
constexpr const char* HideCursor = "\x1b[?25l";
constexpr const char* ShowCursor = "\x1b[?25h";
constexpr const char* CursorHome = "\x1b[H";

// Counts occurrences that don't overlap, resuming after each match. The part must not be empty, or
// the search would stay at one place for ever.
int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + part.size()))
    ++n;
  return n;
}

std::vector<std::string> split(const std::string& text, char separator) {
  // Starting with one empty part makes the result one longer than the number of separators: "a\fb"
  // gives two parts, and an empty text gives one.
  std::vector<std::string> parts(1);
  for (char c : text)
    if (c == separator)
      parts.emplace_back();
    else
      parts.back().push_back(c);
  return parts;
}

std::string fixtureArg(const char* name) {
  return fixture(name).toStdString();
}

QString fixtureQ(const char* name) {
  return fixture(name);
}

TEST(MovingPictures, OffATerminalTheFirstFrameUnlessEveryFrameIsAsked) {
  const struct {
    const char* picture;
    int frames;
    int lines;
  } cases[] = {{"gif_three_frames.gif", 3, 7}, {"clip.mp4", 10, 8}, {"clip.webm", 10, 8}};
  for (const auto& c : cases) {
    const ConvertRun first = runConvert({"-q", "-w", "10", fixtureQ(c.picture)});
    ASSERT_EQ(first.exitCode, 0) << c.picture << text(first.err);
    EXPECT_EQ(count(text(first.out), "\f"), 0) << c.picture;
    EXPECT_EQ(count(text(first.out), "\n"), c.lines) << c.picture;
    // Turning animation off wins over asking for all frames, so the output must equal that of the
    // plain run.
    const ConvertRun off =
        runConvert({"-q", "-w", "10", "--animate=off", "--frames", "all", fixtureQ(c.picture)});
    EXPECT_EQ(off.out, first.out) << c.picture;
    const ConvertRun all = runConvert({"-q", "-w", "10", "--frames", "all", fixtureQ(c.picture)});
    ASSERT_EQ(all.exitCode, 0) << c.picture;
    const std::vector<std::string> frames = split(text(all.out), '\f');
    // The form feed stands between frames, not after the last: three frames hold two of them. A
    // trailing one would add an empty part and fail here.
    ASSERT_EQ(static_cast<int>(frames.size()), c.frames) << c.picture;
    for (const std::string& frame : frames) EXPECT_EQ(count(frame, "\n"), c.lines) << c.picture;
  }
  // A GIF's first frame alone is the still picture's text, as before.
  const ConvertRun gif = runConvert({"-q", "-w", "10", fixtureQ("gif_three_frames.gif")});
  // The copy is fed through standard input, where the picture is named only as "-", and must give
  // the same text as the named file.
  QFile::copy(fixtureQ("gif_three_frames.gif"), QStringLiteral("copy.gif"));
  EXPECT_EQ(runConvert(
                {
                    "-q",
                    "-w",
                    "10",
                    QStringLiteral("-"),
                },
                {}, QStringLiteral("copy.gif"))
                .out,
            gif.out);
}

TEST(MovingPictures, EveryFrameIntoAFolderIsNumbered) {
  const ConvertRun run = runConvert({"-q", "-w", "10", "--frames", "all", "-o", "out",
                                     fixtureQ("gif_three_frames.gif"), fixtureQ("clip.mp4")});
  ASSERT_EQ(run.exitCode, 0) << text(run.err);
  QStringList names = QDir(QStringLiteral("out")).entryList(QDir::Files, QDir::Name);
  // Three frames of the GIF and ten of the clip. The numbers are padded to four digits, so sorting
  // by name keeps the frames in order.
  EXPECT_EQ(names.size(), 13);
  EXPECT_EQ(names.first(), QStringLiteral("clip.0001.txt"));
  EXPECT_TRUE(names.contains(QStringLiteral("clip.0010.txt")));
  EXPECT_TRUE(names.contains(QStringLiteral("gif_three_frames.0003.txt")));
  QFile frame(QStringLiteral("out/gif_three_frames.0002.txt"));
  ASSERT_TRUE(frame.open(QIODevice::ReadOnly));
  // Seven line ends, as many as the same picture's frames have on standard output.
  EXPECT_EQ(frame.readAll().count("\r\n"), 7);  // the window's file, code page 932 with CR LF
}

TEST(MovingPictures, APageOfAMovingPicturePlaysItsFramesWithAPauseButton) {
  const ConvertRun page =
      runConvert({"-q", "-w", "10", "--format", "html", fixtureQ("gif_three_frames.gif")});
  ASSERT_EQ(page.exitCode, 0);
  const std::string html = text(page.out);
  EXPECT_EQ(count(html, "<pre data-ms=\"100\""), 3);
  // Of the three frames only one starts visible, so the other two carry the attribute.
  EXPECT_EQ(count(html, " hidden>"), 2);
  EXPECT_EQ(count(html, "<button id=\"pause\""), 1);
  EXPECT_EQ(count(html, "data-plays=\"1\""), 1);
  const ConvertRun still = runConvert(
      {"-q", "-w", "10", "--format", "html", "--animate=off", fixtureQ("gif_three_frames.gif")});
  EXPECT_EQ(count(text(still.out), "<button"), 0);
  // The tag is matched with its closing bracket, so a frame that carries a duration would not
  // count.
  EXPECT_EQ(count(text(still.out), "<pre>"), 1);
}

TEST(MovingPictures, OnATerminalAPicturePlaysInPlaceWithTheCursorHidden) {
  const std::string seen =
      runOnTerminal({"-q", "-w", "10", fixtureArg("gif_three_frames.gif")}, true);
  // Position zero: the cursor is hidden before anything else is written.
  EXPECT_EQ(seen.find(HideCursor), 0u);
  // The screen is cleared once, then each frame starts at the top.
  EXPECT_EQ(count(seen, CursorHome), 4);
  // The last match must end exactly where the output ends, so nothing follows the sequence that
  // shows the cursor.
  EXPECT_EQ(seen.rfind(ShowCursor), seen.size() - std::string(ShowCursor).size());
  // Looping for ever, a play ends after its duration.
  const std::string looped = runOnTerminal(
      {"-q", "-w", "10", "--duration", "0.5", "--speed", "2", fixtureArg("animated.gif")}, true);
  // A lower bound only, since how many frames fit into half a second depends on the machine's
  // pace.
  EXPECT_GE(count(looped, CursorHome), 8);
  EXPECT_NE(looped.find(ShowCursor), std::string::npos);
  // Not animated, the first frame as any picture.
  const std::string still =
      runOnTerminal({"-q", "-w", "10", "--animate=off", fixtureArg("animated.gif")}, true);
  // A still picture is written as plain text even on a terminal: no escape sequence of this form
  // may appear.
  EXPECT_EQ(count(still, "\x1b["), 0);
  EXPECT_EQ(count(still, "\n"), 10);
}

TEST(MovingPictures, CtrlCEndsAPlayWithTheCursorShownAgain) {
  const InterruptedRun run =
      interruptOnTerminal({"-q", "-w", "10", fixtureArg("animated.gif")}, CursorHome, 4, SIGINT);
  EXPECT_NE(run.seen.find(HideCursor), std::string::npos);
  // This check must come with the next one: a failed search returns the largest value, which would
  // pass as being after any position.
  EXPECT_NE(run.seen.rfind(ShowCursor), std::string::npos);
  // No frame may be drawn once the cursor is back.
  EXPECT_GT(run.seen.rfind(ShowCursor), run.seen.rfind(CursorHome));
  // The process must die of the signal itself rather than exit with a code, so that its parent can
  // tell it was interrupted. The signal's number has a meaning only when this holds, hence the
  // assertion that stops the test.
  ASSERT_TRUE(WIFSIGNALED(run.status));
  EXPECT_EQ(WTERMSIG(run.status), SIGINT);
}

}  // namespace
}  // namespace zenbrio
