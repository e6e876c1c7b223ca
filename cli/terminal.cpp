/*
 * Finds the terminal's size and whether the locale uses code page 932. COLUMNS and LINES, when
 * valid, win over the size the system reports.
 */
#include "cli/terminal.h"

#include <langinfo.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <string_view>

namespace zenbrio::cli {

namespace {

int positiveNumber(const char* name, int otherwise) {
  const char* text = std::getenv(name);
  if (!text) return otherwise;
  const std::string_view value(text);
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole value must be a positive number that fits an int: "80" is taken, while "80x", "0"
  // and an empty value give the fallback.
  if (error != std::errc() || end != value.data() + value.size() || number <= 0) return otherwise;
  return number;
}

}  // namespace

std::optional<TerminalSize> standardOutputTerminal() {
  if (!isatty(STDOUT_FILENO)) return std::nullopt;
  winsize size{};
  // A failed query leaves zeros, so a size of 0 means unknown here; standardErrorColumns returns
  // nothing instead.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) size = {};
  return TerminalSize{.columns = positiveNumber("COLUMNS", size.ws_col),
                      .rows = positiveNumber("LINES", size.ws_row)};
}

std::optional<int> standardErrorColumns() {
  if (!isatty(STDERR_FILENO)) return std::nullopt;
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) size = {};
  const int columns = positiveNumber("COLUMNS", size.ws_col);
  return columns > 0 ? std::optional(columns) : std::nullopt;
}

bool localeIsCodePage932() {
  // A program starts in the "C" locale; without this call the codeset would not be the user's.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  constexpr std::array<const char*, 4> Names = {"Shift_JIS", "SJIS", "CP932", "WINDOWS-31J"};
  for (const char* name : Names)
    if (strcasecmp(codeset, name) == 0) return true;
  return false;
}

}  // namespace zenbrio::cli
