/*
 * Turns the program's arguments into a CommandLine value without printing, exiting or touching the
 * disk; the home folder is passed in. Arguments are read once from left to right, and the first
 * bad option ends the reading with an error.
 */
#include "ui/command_line.h"

namespace zenbrio {

namespace {

// Only "~" and a leading "~/" are expanded; "~name" stays as typed. With home "/home/u", "~/art"
// keeps its slash and becomes "/home/u/art".
std::string expandHome(const std::string& folder, const std::string& home) {
  if (folder == "~") return home;
  if (folder.rfind("~/", 0) == 0) return home + folder.substr(1);
  return folder;
}

// Starts from a fresh CommandLine, so nothing parsed before the error is carried along.
CommandLine failure(const std::string& reason) {
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.error = "zenbrio: " + reason + " (see 'zenbrio --help')";
  return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args, const std::string& home) {
  CommandLine line;
  bool help = false;
  bool version = false;
  bool optionsEnded = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    std::string folder;
    // The empty test must come before arg[0] is compared. After "--", even "-x.bmp" is a picture.
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      if (line.picture.empty()) line.picture = arg;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      help = true;
      continue;
    }
    if (arg == "--version" || arg == "-V") {
      version = true;
      continue;
    }
    if (arg == "--folder") {
      if (k + 1 == args.size()) return failure("option '--folder' needs a folder");
      // Steps over the value, so it isn't read again as a picture; it may begin with a dash.
      folder = args[++k];
    } else if (arg.rfind("--folder=", 0) == 0) {
      folder = arg.substr(9);
    } else {
      return failure("unknown option '" + arg + "'");
    }
    // Catches "--folder=" and an empty separate value. A later folder replaces an earlier one.
    if (folder.empty()) return failure("option '--folder' needs a folder");
    line.folder = expandHome(folder, home);
  }
  // Decided after the loop, so help wins over version in either order, and an unknown option wins
  // over both.
  if (help)
    line.action = CommandLine::Action::Help;
  else if (version)
    line.action = CommandLine::Action::Version;
  return line;
}

// Describes by hand what parseCommandLine accepts, so the two must be changed together.
std::string helpText() {
  return "Usage: zenbrio [--folder DIR] [PICTURE]\n"
         "Turns a picture (BMP, JPEG, GIF, PNG) into text art of full-width Japanese characters.\n"
         "\n"
         "The character databases are kept in DIR/CharDataBase and the converted texts in\n"
         "DIR/Results; both are made on the first start in a folder. PICTURE is opened as\n"
         "soon as a character set is decided; of several pictures the first is taken.\n"
         "\n"
         "  --folder DIR   work in DIR, made with its parents when missing; a leading \"~/\"\n"
         "                 is the home folder (default: the current folder)\n"
         "  -h, --help     show this help and exit\n"
         "  -V, --version  show the version and exit\n"
         "\n"
         "See zenbrio(1) for the windows and their controls.\n";
}

}  // namespace zenbrio
