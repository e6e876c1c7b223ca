#pragma once

#include <optional>

#include "cli/terminal_target.h"

namespace zenbrio::cli {

// The size of the terminal standard output is, or nothing when it is no terminal. COLUMNS and
// LINES, when set to a positive number, stand for what the terminal says.
std::optional<TerminalSize> standardOutputTerminal();

// The columns of the terminal standard error is, or nothing when it is no terminal; COLUMNS,
// when set, stands for what the terminal says.
std::optional<int> standardErrorColumns();

// Whether the user's locale writes text in Shift_JIS (code page 932 and its other names).
bool localeIsCodePage932();

}  // namespace zenbrio::cli
