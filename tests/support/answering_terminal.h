#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zenbrio::test {

// What a run on a terminal that answers its background query gave.
struct TerminalRun {
  std::string seen;    // what the terminal got, the query taken out
  bool asked = false;  // whether the command asked for the background
  double waited = -1;  // milliseconds from the query to the command's next output
};

// Runs the command as runOnTerminal does, with standard input, output and error all on a
// terminal of 300 x 30 that answers the queries of its background (OSC 11) and attributes
// (DA1) with `answer`, or never when there is none.
TerminalRun runOnAnsweringTerminal(std::vector<std::string> args,
                                   const std::optional<std::string>& answer);

}  // namespace zenbrio::test
