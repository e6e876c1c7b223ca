#pragma once

#include <string>
#include <vector>

namespace zenbrio {

// What the arguments of `zenbrio` ask for.
struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  std::string folder;   // the base folder to make and enter; empty keeps the current folder
  std::string picture;  // the first picture named, as given; empty when none
  std::string error;    // one line naming what was wrong, for Error
};

// Reads the arguments after the program name. A leading "~/" of the folder, or a folder "~"
// alone, stands for `home`: a desktop entry passes the text as it stands. Of the pictures
// named, the first is taken: a file manager may hand over several. After "--" every argument
// is a picture, even one that begins with "-".
CommandLine parseCommandLine(const std::vector<std::string>& args, const std::string& home);

// The usage text that --help prints.
std::string helpText();

}  // namespace zenbrio
