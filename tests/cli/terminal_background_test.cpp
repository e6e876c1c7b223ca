// The command's ground on a terminal: by default it asks the terminal for its background and
// chooses its text for it, and takes a dark one when the terminal does not answer.
#include "cli/terminal_background.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/answering_terminal.h"
#include "support/convert_process.h"
#include "support/fixtures.h"

namespace zenbrio {
namespace {

using namespace zenbrio::test;

TEST(TerminalBackground, AnAnswersColourIsLightByItsLuma) {
  const struct {
    const char* answer;
    std::optional<bool> light;
  } cases[] = {
      {"\x1b]11;rgb:0000/0000/0000\x1b\\", false},
      {"\x1b]11;rgb:ffff/ffff/ffff\a", true},
      {"\x1b]11;rgb:1e1e/1e1e/2020\a", false},
      {"\x1b]11;rgb:fd/f6/e3\x1b\\", true},  // two digits a channel
      {"\x1b]11;rgb:f/f/f\a", true},
      {"\x1b]11;rgb:00/ff/00\a", true},  // green counts most
      {"\x1b]11;rgb:ff/00/00\a", false},
      {"\x1b]11;rgb:ffff/ffff\a", std::nullopt},
      {"\x1b]11;rgb:ffff/ffff/fffff\a", std::nullopt},
      {"\x1b]11;rgb:ffff/ffff/ffff", std::nullopt},  // cut off
      {"\x1b]11;rgb:ffff/ggg/ffff\a", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(cli::lightFromAnswer(c.answer), c.light) << c.answer + 1;
}

class OnATerminal : public ::testing::Test {
 protected:
  // The text of a ground asked for, as a terminal shows it.
  std::string onGround(const char* ground) {
    std::string out = text(runConvert({QStringLiteral("--background=") + ground,
                                       QStringLiteral("-w"), QStringLiteral("20"), cat_})
                               .out);
    for (std::size_t at = 0; (at = out.find('\n', at)) != std::string::npos; at += 2)
      out.replace(at, 1, "\r\n");
    return out;
  }
  const QString cat_ = fixture("cat.jpg");
};

TEST_F(OnATerminal, TheDefaultTextIsForTheBackgroundTheTerminalAnswers) {
  const std::string dark = onGround("dark"), light = onGround("light");
  ASSERT_NE(dark, light);
  const struct {
    const char* name;
    std::optional<std::string> answer;
    const std::string& expected;
  } cases[] = {
      {"dark", "\x1b]11;rgb:1c1c/1c1c/1c1c\x1b\\\x1b[?62;22c", dark},
      {"light", "\x1b]11;rgb:ffff/ffff/dddd\a\x1b[?1;2c", light},
      {"attributes only", "\x1b[?1;2c", dark},
      {"background only", "\x1b]11;rgb:ffff/ffff/dddd\a", light},
      {"no answer", std::nullopt, dark},
  };
  for (const auto& c : cases) {
    const TerminalRun run = runOnAnsweringTerminal({"-w", "20", cat_.toStdString()}, c.answer);
    EXPECT_TRUE(run.asked) << c.name;
    EXPECT_EQ(run.seen, c.expected) << c.name;
  }
  // A ground asked for is not asked of the terminal.
  const TerminalRun asked =
      runOnAnsweringTerminal({"--background=light", "-w", "20", cat_.toStdString()}, std::nullopt);
  EXPECT_FALSE(asked.asked);
  EXPECT_EQ(asked.seen, light);
}

}  // namespace
}  // namespace zenbrio
