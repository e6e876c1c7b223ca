#pragma once

#include <string>
#include <vector>

#include "core/charset/char_groups.h"
#include "core/conversion/convert.h"

namespace zenbrio::cli {

enum class Encoding { CodePage932, Utf8 };

// Everything one run of the command is asked to do.
struct ConvertOptions {
  int width = 40;
  int brightness = 50;
  GroupChecks checks{};
  std::string dataBaseFile;  // empty: the selection's file under CharDataBase
  std::string outputFolder;  // empty: Results under the base folder; "-": standard output
  Encoding encoding = Encoding::CodePage932;
  Fit fit = Fit::Standard;
  std::string basePath = ".";
  int jobs = 0;  // 0: one per core
  bool quiet = false;
  std::vector<std::string> pictures;

  bool toStandardOutput() const { return outputFolder == "-"; }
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
