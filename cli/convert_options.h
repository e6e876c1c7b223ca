#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/motion/motion_settings.h"
#include "cli/text_box.h"
#include "core/charset/char_groups.h"
#include "core/conversion/conversion_settings.h"
#include "core/text/coloured_text.h"

namespace zenbrio::cli {

enum class Encoding { CodePage932, Utf8 };
enum class Format { Text, Html };
// The ground the text is read on: light paper, a dark screen, or as the terminal or the
// picture says.
enum class Background { Light, Dark, Auto };

// Everything one run of the command is asked to do.
struct ConvertOptions {
  // What each picture's conversion is asked; its target 0: as wide as the terminal allows, else
  // 40. The database and the layouts are the run's, filled in once they are loaded.
  ConversionSettings conversion{.target = 0};
  std::optional<TextBox> box;  // --size or --height: the text fits it, whatever the terminal
  GroupChecks checks{};
  std::string ownChars;      // --chars: these characters in place of the groups
  std::string dataBaseFile;  // empty: the selection's file under CharDataBase
  // Empty: Results under the base folder when one is given, else standard output; "-":
  // standard output.
  std::string outputFolder;
  std::optional<Encoding> encoding;  // none: by the output and the locale
  std::string basePath;              // empty: databases in the user's cache folder, no Results
  int jobs = 0;                      // 0: one per core
  bool quiet = false;
  // None: Auto for a terminal and for a page, else Light. --invert stands for Dark.
  std::optional<Background> background;
  std::optional<ColourDepth> colour;  // none: no colour; the conversion's colours follow it
  Format format = Format::Text;
  MotionSettings motion;
  std::vector<std::string> pictures;

  bool toStandardOutput() const {
    return outputFolder == "-" || (outputFolder.empty() && basePath.empty());
  }
};

// What the command line asks for. A usage error carries its one-line reason.
struct ParsedCommandLine {
  enum class Action { Convert, Help, Version, UsageError };
  Action action = Action::Convert;
  ConvertOptions options;
  std::string error;
};

// Reads the arguments after the program's name. Options and pictures may come in any order;
// "--" ends the options. Long options take their value as "--width=40" or "--width 40", short
// ones as "-w40" or "-w 40".
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// The groups of a --set value: marks in any order (英数ひカギロ二), or comma-separated names.
// False when the value holds an unknown mark or name.
bool parseGroups(const std::string& value, GroupChecks& checks);

}  // namespace zenbrio::cli
