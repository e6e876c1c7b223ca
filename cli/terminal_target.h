#pragma once

namespace zenbrio::cli {

// A terminal's size in columns and rows; a full-width character takes two columns.
struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

// The target used when none is given and no terminal tells its size.
constexpr int DefaultTarget = 40;

// The largest target from 10 to 120 whose grid on a picture of that size fits the terminal
// with a row to spare for the prompt; DefaultTarget when none fits.
int terminalTarget(TerminalSize terminal, int width, int height);

}  // namespace zenbrio::cli
