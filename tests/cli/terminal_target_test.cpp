#include "cli/terminal_target.h"

#include <gtest/gtest.h>

#include "core/grid/char_grid.h"

namespace zenbrio::cli {
namespace {

// The chosen grid fits the terminal and the next larger target's grid would not.
TEST(TerminalTarget, TheLargestGridThatFits) {
  const struct {
    TerminalSize terminal;
    int width;
    int height;
    int target;
  } cases[] = {
      // Wide pictures are bound by the columns: 80 columns hold 40 full-width characters.
      {{80, 24}, 400, 100, 40},
      {{81, 24}, 400, 100, 40},
      {{250, 100}, 1200, 300, 120},
      // Tall pictures by the rows, one kept for the prompt: a square picture on 24 rows.
      {{200, 24}, 600, 600, 23},
      // Cells of whole pixels: at 37 a 100-pixel picture has cells of 2, hence 50 characters.
      {{100, 60}, 100, 100, 50},
      // Nothing fits a tiny terminal, nor a picture too narrow for any target.
      {{10, 5}, 600, 600, DefaultTarget},
      {{200, 50}, 9, 9, DefaultTarget},
  };
  for (const auto& c : cases) {
    const int target = terminalTarget(c.terminal, c.width, c.height);
    EXPECT_EQ(target, c.target) << c.terminal.columns << "x" << c.terminal.rows;
    if (target == DefaultTarget && c.target == DefaultTarget) continue;
    const CharGrid grid = *charGridFor(target, c.width, c.height);
    EXPECT_LE(grid.NumChar * 2, c.terminal.columns);
    EXPECT_LE(grid.NumLine, c.terminal.rows - 1);
  }
}

}  // namespace
}  // namespace zenbrio::cli
