/*
 * Tries targets from 120 downwards against their grids, so the first that fits is the largest.
 */
#include "cli/terminal_target.h"

#include <optional>

#include "core/grid/char_grid.h"

namespace zenbrio::cli {

namespace {

bool fits(TerminalSize terminal, int target, int width, int height) {
  if (!isValidTarget(target, width, height)) return false;
  const std::optional<CharGrid> grid = charGridFor(target, width, height);
  // With 80 columns and 24 rows, a grid passes up to 40 characters and 23 lines.
  return grid && grid->NumChar * 2 <= terminal.columns && grid->NumLine <= terminal.rows - 1;
}

}  // namespace

int terminalTarget(TerminalSize terminal, int width, int height) {
  for (int target = 120; target >= 10; --target)
    if (fits(terminal, target, width, height)) return target;
  return DefaultTarget;
}

}  // namespace zenbrio::cli
