// The command line of zenbrio-convert: options in their long and short forms, values out of
// range and unknown names, and the character groups by marks or by names.
#include <gtest/gtest.h>

#include "cli/convert_options.h"

namespace zenbrio::cli {
namespace {

using Action = ParsedCommandLine::Action;

// Takes the vector by value so that a call can pass a braced list. The list starts at the first
// real argument, with no program name in front: {"cat.jpg"} is one picture.
ParsedCommandLine parse(std::vector<std::string> args) {
  return parseCommandLine(args);
}

// Target 0 and jobs 0 lie outside what the options accept (10 to 120 and 1 to 1024), so a default
// can't be mistaken for a given value. The empty optionals likewise keep "not given" apart from an
// explicit choice such as Background::Auto.
TEST(ConvertOptions, DefaultsAreTheWindowsFirstConversion) {
  const ParsedCommandLine parsed = parse({"cat.jpg"});
  ASSERT_EQ(parsed.action, Action::Convert);
  const ConvertOptions& o = parsed.options;
  EXPECT_EQ(o.conversion.target, 0);
  EXPECT_EQ(o.conversion.brightness, 50);
  EXPECT_EQ(o.checks, GroupChecks{});
  EXPECT_EQ(o.encoding, std::nullopt);
  EXPECT_EQ(o.conversion.fit, Fit::Standard);
  EXPECT_EQ(o.basePath, "");
  EXPECT_TRUE(o.outputFolder.empty());
  // Holds here because neither an output folder nor a base path is set; either of them alone turns
  // it off, as the paths test below shows.
  EXPECT_TRUE(o.toStandardOutput());
  EXPECT_EQ(o.background, std::nullopt);
  EXPECT_EQ(o.colour, std::nullopt);
  EXPECT_EQ(o.format, Format::Text);
  EXPECT_TRUE(o.dataBaseFile.empty());
  EXPECT_EQ(o.jobs, 0);
  EXPECT_FALSE(o.quiet);
  EXPECT_EQ(o.pictures, std::vector<std::string>{"cat.jpg"});
}

// The rows cover a long name with "=", a long name with its value in the next argument, a short
// name with the value attached, and short names after the picture. Their values also touch
// accepted limits: widths 10 and 120, brightness 0 and 100, one job.
TEST(ConvertOptions, EveryOptionInEachOfItsForms) {
  struct Case {
    std::vector<std::string> args;
    int width;
    int brightness;
    int jobs;
  };
  const Case cases[] = {
      {{"--width=120", "--brightness=0", "--jobs=3", "a.jpg"}, 120, 0, 3},
      {{"--width", "10", "--brightness", "100", "--jobs", "1", "a.jpg"}, 10, 100, 1},
      {{"-w80", "-b7", "-j2", "a.jpg"}, 80, 7, 2},
      {{"a.jpg", "-w", "80", "-b", "7", "-j", "2"}, 80, 7, 2},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = parse(c.args);
    // ASSERT leaves the whole test at the first refused row, since the fields checked below count
    // only for an accepted line; the parser's own message then tells why.
    ASSERT_EQ(parsed.action, Action::Convert) << parsed.error;
    EXPECT_EQ(parsed.options.conversion.target, c.width) << c.args[0];
    EXPECT_EQ(parsed.options.conversion.brightness, c.brightness) << c.args[0];
    EXPECT_EQ(parsed.options.jobs, c.jobs) << c.args[0];
    EXPECT_EQ(parsed.options.pictures, std::vector<std::string>{"a.jpg"}) << c.args[0];
  }
}

TEST(ConvertOptions, PathsEncodingFitQuietAndTheEndOfOptions) {
  // In "-qe", q takes no value, so e is read from the same argument and takes "utf-8" from the
  // next one. After "--" nothing is an option any more: "-w.jpg" is a picture, not a width of
  // ".jpg".
  const ParsedCommandLine parsed = parse(
      {"-qe", "utf-8", "-d", "my.dat", "--output=out", "--base", "work", "--", "-w.jpg", "b.gif"});
  ASSERT_EQ(parsed.action, Action::Convert) << parsed.error;
  const ConvertOptions& o = parsed.options;
  EXPECT_TRUE(o.quiet);
  EXPECT_EQ(o.encoding, Encoding::Utf8);
  EXPECT_EQ(o.dataBaseFile, "my.dat");
  EXPECT_EQ(o.outputFolder, "out");
  EXPECT_EQ(o.basePath, "work");
  EXPECT_EQ(o.pictures, (std::vector<std::string>{"-w.jpg", "b.gif"}));
  // A lone "-" as the output names standard output, not a folder, while a base path without any -o
  // already sends the results to files.
  EXPECT_EQ(parse({"-o", "-", "a.jpg"}).options.toStandardOutput(), true);
  EXPECT_EQ(parse({"--base", "work", "a.jpg"}).options.toStandardOutput(), false);
  EXPECT_EQ(parse({"-o", "out", "a.jpg"}).options.toStandardOutput(), false);
  EXPECT_EQ(parse({"--fit", "shape", "a.jpg"}).options.conversion.fit, Fit::Shape);
  // A repeated option is no error: the last one given holds.
  EXPECT_EQ(parse({"--fit=shape", "--fit=standard", "a.jpg"}).options.conversion.fit,
            Fit::Standard);
  // The standard fit's first name is still taken.
  EXPECT_EQ(parse({"--fit=shape", "--fit=classic", "a.jpg"}).options.conversion.fit, Fit::Standard);
}

// A bare --color takes no value from the next argument: that is a picture.
TEST(ConvertOptions, InvertColourAndFormat) {
  // A depth other than true colour can be chosen only with "=", so "--color" followed by "256"
  // leaves true colour and a picture named 256.
  const struct {
    std::vector<std::string> args;
    std::optional<ColourDepth> colour;
    std::vector<std::string> pictures;
  } cases[] = {
      {{"--color", "a.jpg"}, ColourDepth::TrueColour, {"a.jpg"}},
      {{"--color", "256"}, ColourDepth::TrueColour, {"256"}},
      {{"--color=truecolor", "a.jpg"}, ColourDepth::TrueColour, {"a.jpg"}},
      {{"--color=256", "a.jpg"}, ColourDepth::Cube256, {"a.jpg"}},
      {{"a.jpg", "--color=16"}, ColourDepth::Standard16, {"a.jpg"}},
      {{"a.jpg"}, std::nullopt, {"a.jpg"}},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = parse(c.args);
    ASSERT_EQ(parsed.action, Action::Convert) << parsed.error;
    EXPECT_EQ(parsed.options.colour, c.colour) << c.args[0];
    EXPECT_EQ(parsed.options.pictures, c.pictures) << c.args[0];
  }
  const ParsedCommandLine parsed = parse({"--invert", "--format", "html", "a.jpg"});
  // --invert sets the same field as --background, to Dark. The two therefore override each other
  // like one repeated option, and in the line with both below the later "light" holds.
  EXPECT_EQ(parsed.options.background, Background::Dark);
  EXPECT_EQ(parse({"--background=light", "a.jpg"}).options.background, Background::Light);
  EXPECT_EQ(parse({"--background", "auto", "a.jpg"}).options.background, Background::Auto);
  EXPECT_EQ(parse({"--invert", "--background=light", "a.jpg"}).options.background,
            Background::Light);
  EXPECT_EQ(parsed.options.format, Format::Html);
  EXPECT_EQ(parse({"--format=html", "--format=text", "a.jpg"}).options.format, Format::Text);
  // Several pictures may go to standard output, one after another.
  EXPECT_EQ(parse({"-o", "-", "a.jpg", "b.jpg"}).action, Action::Convert);
}

// A duration of 0 can only mean that none was given, because the option itself takes nothing but
// numbers above 0.
TEST(ConvertOptions, MovingPictures) {
  const MotionSettings defaults = parse({"a.gif"}).options.motion;
  EXPECT_TRUE(defaults.animate);
  EXPECT_FALSE(defaults.allFrames);
  EXPECT_EQ(defaults.duration, 0);
  EXPECT_EQ(defaults.speed, 1);
  const MotionSettings given =
      parse({"--animate=off", "--frames", "all", "--duration=2.5", "--speed", "4", "a.gif"})
          .options.motion;
  EXPECT_FALSE(given.animate);
  EXPECT_TRUE(given.allFrames);
  // Comparing for exact equality works because 2.5 has an exact binary form; a value such as 0.1
  // would depend on how the text is rounded.
  EXPECT_EQ(given.duration, 2.5);
  EXPECT_EQ(given.speed, 4);
  EXPECT_FALSE(parse({"--frames=all", "--frames=first", "a.gif"}).options.motion.allFrames);
}

// These two actions are accepted without a picture, where an ordinary conversion would end in "no
// picture given". A picture beside them does no harm, as the line with "--version" shows.
TEST(ConvertOptions, HelpAndVersionNeedNoPicture) {
  EXPECT_EQ(parse({"--help"}).action, Action::Help);
  EXPECT_EQ(parse({"-h", "-V"}).action, Action::Help);
  EXPECT_EQ(parse({"-V"}).action, Action::Version);
  EXPECT_EQ(parse({"a.jpg", "--version"}).action, Action::Version);
  // A usage error anywhere wins over a request for help.
  EXPECT_EQ(parse({"--help", "--width=5"}).action, Action::UsageError);
}

// Each message is compared whole, so a change of wording or of a range in the parser must be made
// here too. Range errors give the long name even for a short option ("-w 9" speaks of --width),
// while a missing value or an unknown option is quoted as typed.
TEST(ConvertOptions, UsageErrorsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  // A value is taken from the next argument even when it starts with a dash: "-b -1" is a
  // brightness out of range, not an unknown option -1. An empty text is also a value, so
  // "--color=" is refused although a bare "--color" is fine. Names of values are matched by case:
  // "Shape" is not "shape".
  const Case cases[] = {
      {{}, "no picture given"},
      {{"-w", "9", "a.jpg"}, "--width must be a whole number from 10 to 120, not '9'"},
      {{"--animate=yes", "a.gif"}, "unknown value 'yes' of --animate: use on or off"},
      {{"--frames", "some", "a.gif"}, "unknown value 'some' of --frames: use all or first"},
      {{"--speed=0", "a.gif"}, "--speed must be a number above 0, not '0'"},
      {{"--duration", "-1", "a.gif"}, "--duration must be a number above 0, not '-1'"},
      {{"--duration", "2s", "a.gif"}, "--duration must be a number above 0, not '2s'"},
      {{"--width=121", "a.jpg"}, "--width must be a whole number from 10 to 120, not '121'"},
      {{"-w", "40x", "a.jpg"}, "--width must be a whole number from 10 to 120, not '40x'"},
      {{"-w", "", "a.jpg"}, "--width must be a whole number from 10 to 120, not ''"},
      {{"-b", "101", "a.jpg"}, "--brightness must be a whole number from 0 to 100, not '101'"},
      {{"-b", "-1", "a.jpg"}, "--brightness must be a whole number from 0 to 100, not '-1'"},
      {{"-j", "0", "a.jpg"}, "--jobs must be a whole number from 1 to 1024, not '0'"},
      {{"-x", "a.jpg"}, "unknown option '-x'"},
      {{"--colour", "a.jpg"}, "unknown option '--colour'"},
      {{"--quiet=yes", "a.jpg"}, "option '--quiet' takes no value"},
      {{"a.jpg", "-w"}, "option '-w' needs a value"},
      {{"a.jpg", "--set"}, "option '--set' needs a value"},
      {{"-s", "", "a.jpg"}, "--set needs character groups, not an empty text"},
      {{"-e", "sjis", "a.jpg"}, "unknown encoding 'sjis': use cp932 or utf-8"},
      {{"--fit=round", "a.jpg"}, "unknown fit 'round': use standard or shape"},
      {{"--fit", "Shape", "a.jpg"}, "unknown fit 'Shape': use standard or shape"},
      {{"--color=24", "a.jpg"}, "unknown colour depth '24': use truecolor, 256 or 16"},
      {{"--color=", "a.jpg"}, "unknown colour depth '': use truecolor, 256 or 16"},
      {{"--invert=yes", "a.jpg"}, "option '--invert' takes no value"},
      {{"--format", "pdf", "a.jpg"}, "unknown format 'pdf': use text or html"},
      {{"--background=grey", "a.jpg"}, "unknown background 'grey': use light, dark or auto"},
      {{"--base=", "a.jpg"}, "--base needs a path, not an empty text"},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = parse(c.args);
    // EXPECT lets the remaining rows run after a failure, and the reason tells which row it was.
    EXPECT_EQ(parsed.action, Action::UsageError) << c.reason;
    EXPECT_EQ(parsed.error, c.reason);
  }
}

// One bad part refuses the whole set, even beside a good one: "英" is a known mark but "英x" fails.
// Names are matched by case, and the empty name between two commas counts as unknown.
TEST(ConvertOptions, UnknownGroupsAreUsageErrors) {
  for (const char* set : {"英x", "漢", "ひら", "latin,Greek", "latin,,digits", "kanji1", "ＡＢ"}) {
    const ParsedCommandLine parsed = parse({"-s", set, "a.jpg"});
    EXPECT_EQ(parsed.action, Action::UsageError) << set;
    // Only this part of the message is fixed here; the rest of its wording may change without
    // breaking the test.
    EXPECT_NE(parsed.error.find("unknown character group"), std::string::npos) << set;
  }
}

TEST(ConvertOptions, GroupsByMarksInAnyOrderOrByNames) {
  struct Case {
    const char* set;
    // The flags stand in the order latin, digits, hiragana, katakana, greek, cyrillic, kanji2,
    // whatever order the set is written in. So "二カひ" sets the seventh, fourth and third: {0, 0, 1,
    // 1, 0, 0, 1}.
    GroupChecks checks;
  };
  // A mark given twice just sets its flag again and doesn't switch it back: "ひひ" equals a single
  // "ひ". Marks are written without separators, names with commas between them.
  const Case cases[] = {
      {"英数ひカギロ二", {1, 1, 1, 1, 1, 1, 1}},
      {"二カひ", {0, 0, 1, 1, 0, 0, 1}},
      {"ひひ", {0, 0, 1, 0, 0, 0, 0}},
      {"latin,digits,hiragana,katakana,greek,cyrillic,kanji2", {1, 1, 1, 1, 1, 1, 1}},
      {"kanji2,greek", {0, 0, 0, 0, 1, 0, 1}},
      {"cyrillic", {0, 0, 0, 0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = parse({"--set", c.set, "a.jpg"});
    ASSERT_EQ(parsed.action, Action::Convert) << c.set << ": " << parsed.error;
    EXPECT_EQ(parsed.options.checks, c.checks) << c.set;
  }
}

}  // namespace
}  // namespace zenbrio::cli
