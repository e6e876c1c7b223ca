/*
 * Checks how command-line arguments become an action, a working folder, a picture and an error
 * text. Each test runs a table of argument lists through parseCommandLine with /home/user as the
 * home folder, so the expected paths hold on every machine, and then compares the returned fields.
 * The last test looks in the help text for the options and forms a user can type.
 */
#include "ui/command_line.h"

#include <gtest/gtest.h>

namespace zenbrio {
namespace {

using Action = CommandLine::Action;

// When --folder is repeated the last one counts. A tilde becomes the home folder only when it
// stands alone or before a slash at the start, so "a/~/b" and "~other/x" stay as typed. Help
// outranks a --version given before it.
TEST(CommandLine, ReadsTheFolderAndTheTwoInformationOptions) {
  const struct {
    std::vector<std::string> args;
    Action action;
    std::string folder;
  } cases[] = {
      {{}, Action::Run, ""},
      {{"--folder", "/tmp/a b"}, Action::Run, "/tmp/a b"},
      {{"--folder=work/pictures"}, Action::Run, "work/pictures"},
      {{"--folder", "~/Zenbrio"}, Action::Run, "/home/user/Zenbrio"},
      {{"--folder", "~"}, Action::Run, "/home/user"},
      {{"--folder", "a/~/b"}, Action::Run, "a/~/b"},
      {{"--folder", "~other/x"}, Action::Run, "~other/x"},
      {{"--folder", "one", "--folder", "two"}, Action::Run, "two"},
      {{"--help"}, Action::Help, ""},
      {{"-h"}, Action::Help, ""},
      {{"--version"}, Action::Version, ""},
      {{"-V"}, Action::Version, ""},
      {{"--version", "--help"}, Action::Help, ""},
      {{"--folder", "x", "--version"}, Action::Version, "x"},
  };
  for (const auto& c : cases) {
    const CommandLine line = parseCommandLine(c.args, "/home/user");
    // Names the first argument in a failure message; the empty list needs its own name because
    // front() on it is undefined.
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.folder, c.folder);
    EXPECT_TRUE(line.error.empty());
  }
}

// A bad option after --help still gives the error, so a valid information option does not hide a
// mistake. A missing folder and an empty one give the same text.
TEST(CommandLine, AnythingElseIsOneLineNamingTheFault) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--folder"}, "zenbrio: option '--folder' needs a folder (see 'zenbrio --help')"},
      {{"--folder="}, "zenbrio: option '--folder' needs a folder (see 'zenbrio --help')"},
      {{"--folder", ""}, "zenbrio: option '--folder' needs a folder (see 'zenbrio --help')"},
      {{"--fold", "x"}, "zenbrio: unknown option '--fold' (see 'zenbrio --help')"},
      {{"-platform", "xcb"}, "zenbrio: unknown option '-platform' (see 'zenbrio --help')"},
      {{"-"}, "zenbrio: unknown option '-' (see 'zenbrio --help')"},
      {{"--help", "--bogus"}, "zenbrio: unknown option '--bogus' (see 'zenbrio --help')"},
  };
  for (const auto& c : cases) {
    const CommandLine line = parseCommandLine(c.args, "/home/user");
    EXPECT_EQ(line.action, Action::Error) << c.error;
    EXPECT_EQ(line.error, c.error);
    EXPECT_EQ(line.error.find('\n'), std::string::npos);
  }
}

// Later pictures are dropped without an error. After "--" even "--folder" is a picture name, and
// the tilde of a picture stays as typed, unlike that of a folder.
TEST(CommandLine, TakesTheFirstPictureNamed) {
  const struct {
    std::vector<std::string> args;
    std::string folder;
    std::string picture;
  } cases[] = {
      {{"cat.jpg"}, "", "cat.jpg"},
      {{"--folder", "~/Zenbrio", "/p/cat.jpg"}, "/home/user/Zenbrio", "/p/cat.jpg"},
      {{"/p/cat.jpg", "--folder", "w"}, "w", "/p/cat.jpg"},
      {{"a.jpg", "b.png", "c.gif"}, "", "a.jpg"},
      {{"--", "-dash.jpg"}, "", "-dash.jpg"},
      {{"--", "--folder", "x"}, "", "--folder"},
      {{"~/cat.jpg"}, "", "~/cat.jpg"},
  };
  for (const auto& c : cases) {
    const CommandLine line = parseCommandLine(c.args, "/home/user");
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.folder, c.folder);
    EXPECT_EQ(line.picture, c.picture);
  }
}

TEST(CommandLine, TheHelpNamesEveryOption) {
  const std::string help = helpText();
  for (const char* option : {"--folder DIR", "--help", "--version", "~/", "[PICTURE]"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace zenbrio
