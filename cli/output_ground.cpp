#include "cli/output_ground.h"

#include <unistd.h>

#include "cli/terminal_background.h"

namespace zenbrio::cli {

namespace {

// About as long as a terminal takes to answer over a slow link, and short enough not to be
// felt when it never does.
constexpr int TerminalWait = 100;

}  // namespace

OutputGround outputGround(const ConvertOptions& options, bool toTerminal) {
  const bool page = options.format == Format::Html;
  const Background asked =
      options.background.value_or(page || toTerminal ? Background::Auto : Background::Light);
  if (asked != Background::Auto) return {.invert = asked == Background::Dark};
  if (page) return {.invertDarkPictures = true};
  const std::optional<bool> light =
      terminalBackgroundIsLight(STDIN_FILENO, STDOUT_FILENO, TerminalWait);
  return {.invert = !light.value_or(false)};
}

}  // namespace zenbrio::cli
