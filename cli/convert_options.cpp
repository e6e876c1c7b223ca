/*
 * Turns an argument list into a ParsedCommandLine in one pass from left to right. Each argument is
 * a picture or an option; an option is looked up in the Options table, its value is split off or
 * taken from the next argument, and apply hands it to the setter for its long name. Setters write
 * into result_ or call fail, and the first failure ends the pass. Checks that need the whole line,
 * such as for a lack of pictures, come last.
 */
#include "cli/convert_options.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "cli/language.h"
#include "core/charset/database_key.h"
#include "core/grid/char_grid.h"
#include "core/refusal/conversion_refusal.h"

namespace zenbrio::cli {

namespace {

// The position is the group index used in GroupChecks, so the order must agree with groupMark(): a
// name and its mark have to set the same entry.
constexpr std::array<std::string_view, 7> GroupNames = {"latin", "digits",   "hiragana", "katakana",
                                                        "greek", "cyrillic", "kanji2"};

// An optional value is only ever given after "=", so that "--color cat.jpg" reads a picture;
// the bare option stands for its first value.
enum class Value { None, Needed, Optional };

struct OptionSpec {
  char shortName;
  std::string_view longName;
  Value value;
};

// The long name is also the key apply dispatches on, so a new row needs a branch there; without
// one the option would be accepted and do nothing.
constexpr std::array<OptionSpec, 23> Options = {{
    {'w', "width", Value::Needed},      {'\0', "size", Value::Needed},
    {'\0', "height", Value::Needed},    {'\0', "chars", Value::Needed},
    {'b', "brightness", Value::Needed}, {'s', "set", Value::Needed},
    {'d', "database", Value::Needed},   {'o', "output", Value::Needed},
    {'e', "encoding", Value::Needed},   {'\0', "base", Value::Needed},
    {'\0', "fit", Value::Needed},       {'j', "jobs", Value::Needed},
    {'\0', "invert", Value::None},      {'\0', "background", Value::Needed},
    {'\0', "color", Value::Optional},   {'\0', "format", Value::Needed},
    {'q', "quiet", Value::None},        {'h', "help", Value::None},
    {'\0', "animate", Value::Needed},   {'\0', "frames", Value::Needed},
    {'\0', "duration", Value::Needed},  {'\0', "speed", Value::Needed},
    {'V', "version", Value::None},
}};

// Options without a short form all hold '\0', so that value is kept from matching.
const OptionSpec* findShort(char name) {
  for (const OptionSpec& known : Options)
    if (known.shortName != '\0' && known.shortName == name) return &known;
  return nullptr;
}

const OptionSpec* findLong(std::string_view name) {
  for (const OptionSpec& known : Options)
    if (!known.longName.empty() && known.longName == name) return &known;
  return nullptr;
}

// The whole text must be the number: "40x", " 40", "+40" and an empty text give nothing, as does a
// value too large for int. "-5" is read, and left to the caller's range.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

// A mark at the start of a text, as its group index.
std::optional<int> leadingMark(std::string_view text) {
  for (int k = 0; k < 7; ++k)
    if (text.starts_with(groupMark(k))) return k;
  return {};
}

// Marks follow each other without a separator, and each is cut off by its length in bytes. A
// repeated mark is harmless. Groups read before an unknown mark stay set in checks although the
// result is false.
bool parseMarks(std::string_view value, GroupChecks& checks) {
  while (!value.empty()) {
    const std::optional<int> k = leadingMark(value);
    if (!k) return false;
    checks[static_cast<std::size_t>(*k)] = 1;
    value.remove_prefix(groupMark(*k).size());
  }
  return true;
}

// "latin,kanji2" sets entries 0 and 6. An empty name matches nothing, so "latin," and
// "latin,,greek" are refused.
bool parseNames(std::string_view value, GroupChecks& checks) {
  for (;;) {
    const std::size_t comma = value.find(',');
    const std::string_view name = value.substr(0, comma);
    bool known = false;
    for (std::size_t k = 0; k < GroupNames.size(); ++k)
      if (name == GroupNames[k]) known = true, checks[k] = 1;
    if (!known) return false;
    if (comma == std::string_view::npos) return true;
    value.remove_prefix(comma + 1);
  }
}

bool isAsciiOnly(std::string_view text) {
  // char may be signed; without the cast a byte of a UTF-8 mark could compare as negative and pass
  // for ASCII.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Holds the state of one command line, so an object is good for a single run.
class Parser {
 public:
  ParsedCommandLine run(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size() && ok(); ++i) {
      const std::string& arg = args[i];
      // "-" must be tested before the options, since it starts like one but names standard input.
      // After "--" even "-x" is a picture.
      if (onlyPictures_ || arg == "-" || !arg.starts_with('-')) {
        result_.options.pictures.push_back(arg);
      } else if (arg == "--") {
        onlyPictures_ = true;
      } else if (arg.starts_with("--")) {
        // Both option readers return the index of the last argument they used, and the loop's ++i
        // then steps past a value taken from the next argument.
        i = longOption(args, i);
      } else {
        i = shortOptions(args, i);
      }
    }
    // Skipped for help and version, so "--help" needs no picture. The pass does go on after them,
    // and a later bad option still turns the action into a usage error.
    if (ok() && result_.action == Action::Convert) checkTogether();
    if (ok() && result_.action == Action::Convert) checkPictures();
    return result_;
  }

 private:
  using Action = ParsedCommandLine::Action;

  bool ok() const { return result_.action != Action::UsageError; }

  void fail(std::string reason) {
    result_.action = Action::UsageError;
    result_.error = std::move(reason);
  }

  std::size_t longOption(const std::vector<std::string>& args, std::size_t i) {
    const std::string_view arg = std::string_view(args[i]).substr(2);
    // Only the first "=" splits: "--output=a=b" gives the value "a=b". "--width=" gives an empty
    // value, which is passed on rather than replaced by the next argument.
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const OptionSpec* known = findLong(name);
    // fail returns nothing, so the comma supplies the index the signature asks for; its value no
    // longer matters, as the loop stops.
    if (!known) return fail(said("unknown option '%s'", {"--" + std::string(name)})), i;
    if (equals != std::string_view::npos) {
      if (known->value == Value::None)
        return fail(said("option '%s' takes no value", {"--" + std::string(name)})), i;
      apply(*known, std::string(arg.substr(equals + 1)));
      return i;
    }
    if (known->value == Value::Optional) return apply(*known, "truecolor"), i;
    return takeValue(*known, args, i, "--" + std::string(name));
  }

  // Reads a cluster letter by letter until one takes a value, and the rest then belongs to that
  // one: "-qw40" is quiet and width 40, and "-qw 40" means the same. "-w=40" hands over "=40",
  // which is no number.
  std::size_t shortOptions(const std::vector<std::string>& args, std::size_t i) {
    const std::string& arg = args[i];
    for (std::size_t c = 1; c < arg.size(); ++c) {
      const OptionSpec* known = findShort(arg[c]);
      if (!known) return fail(said("unknown option '%s'", {std::string("-") + arg[c]})), i;
      if (known->value == Value::None) {
        apply(*known, {});
        continue;
      }
      if (c + 1 < arg.size()) return apply(*known, arg.substr(c + 1)), i;
      return takeValue(*known, args, i, std::string("-") + arg[c]);
    }
    return i;
  }

  std::size_t takeValue(const OptionSpec& known, const std::vector<std::string>& args,
                        std::size_t i, const std::string& shown) {
    if (known.value == Value::None) return apply(known, {}), i;
    if (i + 1 >= args.size()) return fail(said("option '%s' needs a value", {shown})), i;
    // The next argument is taken as it stands, even when it starts with "-", so that "-o -" can
    // name standard output.
    apply(known, args[i + 1]);
    return i + 1;
  }

  // Both bounds are allowed. On failure `into` keeps its old value, and the caller learns of it
  // only through ok().
  void range(const char* what, const std::string& value, int low, int high, int& into) {
    const std::optional<int> number = wholeNumber(value);
    if (!number || *number < low || *number > high)
      return fail(said("%s must be a whole number from %s to %s, not '%s'",
                       {what, std::to_string(low), std::to_string(high), value}));
    into = *number;
  }

  // Values are assigned, not gathered, so a repeated option replaces its earlier value: "-w 40 -w
  // 60" gives 60.
  void apply(const OptionSpec& known, const std::string& value) {
    ConvertOptions& o = result_.options;
    const std::string_view name = known.longName;
    if (name == "width") return range("--width", value, MinTarget, MaxTarget, o.conversion.target);
    if (name == "brightness")
      return range("--brightness", value, MinBrightness, MaxBrightness, o.conversion.brightness);
    if (name == "jobs") return range("--jobs", value, 1, 1024, o.jobs);
    if (name == "size") return size(value);
    if (name == "height") return height(value);
    if (name == "chars") return chars(value);
    if (name == "set") return groups(value);
    if (name == "database") return nonEmpty("--database", value, o.dataBaseFile);
    if (name == "output") return nonEmpty("--output", value, o.outputFolder);
    if (name == "base") return nonEmpty("--base", value, o.basePath);
    if (name == "encoding") return encoding(value);
    if (name == "fit") return fit(value);
    if (name == "color") return colour(value);
    if (name == "format") return format(value);
    if (name == "animate") return choice("--animate", value, "on", "off", o.motion.animate);
    if (name == "frames") return choice("--frames", value, "all", "first", o.motion.allFrames);
    if (name == "duration") return positive("--duration", value, o.motion.duration);
    if (name == "speed") return positive("--speed", value, o.motion.speed);
    if (name == "background") return background(value);
    // Shares its field with --background, so the later of the two on the line decides.
    if (name == "invert") o.background = Background::Dark;
    if (name == "quiet") o.quiet = true;
    // The first of help and version wins, as it moves the action away from Convert.
    if (name == "help" && result_.action == Action::Convert) result_.action = Action::Help;
    if (name == "version" && result_.action == Action::Convert) result_.action = Action::Version;
  }

  // One of two words, the first for true.
  void choice(const char* what, const std::string& value, const char* yes, const char* no,
              bool& into) {
    if (value != yes && value != no)
      return fail(said("unknown value '%s' of %s: use %s or %s", {value, what, yes, no}));
    into = value == yes;
  }

  void positive(const char* what, const std::string& value, double& into) {
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Written as !(number > 0) to catch "nan" too, which from_chars reads and for which each
    // comparison is false; the upper limit keeps out "inf".
    if (error != std::errc() || end != value.data() + value.size() || !(number > 0) || number > 1e6)
      return fail(said("%s must be a number above 0, not '%s'", {what, value}));
    into = number;
  }

  // An empty path in the options means that none was given, so an empty value let through would
  // quietly select the default.
  void nonEmpty(const char* what, const std::string& value, std::string& into) {
    if (value.empty()) return fail(said("%s needs a path, not an empty text", {what}));
    into = value;
  }

  void groups(const std::string& value) {
    // Level-1 kanji alone are chosen by leaving the option out, never by an empty value.
    if (value.empty()) return fail(said("--set needs character groups, not an empty text"));
    // Parsed into a fresh set, so that a refused value leaves the options alone and a second --set
    // replaces the first instead of adding to it.
    GroupChecks checks{};
    if (!parseGroups(value, checks))
      return fail(
          said("unknown character group in '%s': use the marks 英数ひカギロ二 or the "
               "names latin,digits,hiragana,katakana,greek,cyrillic,kanji2",
               {value}));
    result_.options.checks = checks;
    given_.set = true;
  }

  void encoding(const std::string& value) {
    if (value == "cp932")
      result_.options.encoding = Encoding::CodePage932;
    else if (value == "utf-8" || value == "utf8")
      result_.options.encoding = Encoding::Utf8;
    else
      fail(said("unknown encoding '%s': use cp932 or utf-8", {value}));
  }

  void fit(const std::string& value) {
    // "classic" is the standard fit's first name, still taken.
    if (value == "standard" || value == "classic")
      result_.options.conversion.fit = Fit::Standard;
    else if (value == "shape")
      result_.options.conversion.fit = Fit::Shape;
    else
      fail(said("unknown fit '%s': use standard or shape", {value}));
  }

  void colour(const std::string& value) {
    if (value == "truecolor")
      result_.options.colour = ColourDepth::TrueColour;
    else if (value == "256")
      result_.options.colour = ColourDepth::Cube256;
    else if (value == "16")
      result_.options.colour = ColourDepth::Standard16;
    else
      fail(said("unknown colour depth '%s': use truecolor, 256 or 16", {value}));
  }

  void background(const std::string& value) {
    if (value == "light")
      result_.options.background = Background::Light;
    else if (value == "dark")
      result_.options.background = Background::Dark;
    else if (value == "auto")
      result_.options.background = Background::Auto;
    else
      fail(said("unknown background '%s': use light, dark or auto", {value}));
  }

  void format(const std::string& value) {
    if (value == "text")
      result_.options.format = Format::Text;
    else if (value == "html")
      result_.options.format = Format::Html;
    else
      fail(said("unknown format '%s': use text or html", {value}));
  }

  void size(const std::string& value) {
    const std::optional<TextBox> box = parseTextBox(value);
    if (!box)
      return fail(said("--size must be WxH, characters per line by lines, not '%s'", {value}));
    // --size and --height write the same box, so the flags in given_ tell which one filled it.
    // Each setter tests the other's flag, and the pair is refused in either order.
    if (given_.height) return fail(said("--size and --height cannot be given together"));
    given_.size = true;
    result_.options.box = box;
  }

  void height(const std::string& value) {
    int lines = 0;
    range("--height", value, 1, 100000, lines);
    // After a refused number lines is still 0 and must not become a box.
    if (!ok()) return;
    if (given_.size) return fail(said("--size and --height cannot be given together"));
    given_.height = true;
    result_.options.box = TextBox{.chars = 0, .lines = lines};
  }

  // Takes the text unexamined; convert() checks the characters when it builds the list from them.
  void chars(const std::string& value) {
    if (value.empty()) return fail(said("--chars needs characters, not an empty text"));
    result_.options.ownChars = value;
  }

  // Options that each choose the same thing another way.
  void checkTogether() {
    const ConvertOptions& o = result_.options;
    // The target starts at 0 and only --width writes it, so a value above 0 shows that the option
    // was given.
    if (o.conversion.target > 0 && o.box)
      return fail(said("--width cannot be given with --size or --height"));
    if (!o.ownChars.empty() && (given_.set || !o.dataBaseFile.empty()))
      return fail(said("--chars cannot be given with --set or --database"));
  }

  void checkPictures() {
    if (result_.options.pictures.empty()) fail(said("no picture given"));
  }

  ParsedCommandLine result_;
  // Options whose presence cannot be told from result_ alone.
  struct {
    bool size = false;
    bool height = false;
    bool set = false;
  } given_;
  // Never reset: a second "--" is itself taken as a picture.
  bool onlyPictures_ = false;
};

}  // namespace

// One byte outside ASCII sends the whole value to parseMarks, so names and marks cannot be mixed.
// An empty value succeeds and changes nothing. Entries are set but not cleared, so the caller
// passes checks that start out empty.
bool parseGroups(const std::string& value, GroupChecks& checks) {
  if (value.empty()) return true;
  return isAsciiOnly(value) ? parseNames(value, checks) : parseMarks(value, checks);
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  return Parser().run(args);
}

}  // namespace zenbrio::cli
