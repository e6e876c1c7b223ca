/*
 * Puts messages and the progress line on standard error so that they share it without mixing. Each
 * text goes out through writeWhole under one lock, preceded by what clearing returns, so a message
 * first wipes a progress line still standing. lineShown belongs to that lock. Before a message is
 * written, tell fits it to the terminal by counting columns, in which a full-width character takes
 * two.
 */
#include "cli/messages.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "cli/terminal.h"
#include "core/charset/utf8.h"
#include "core/picture/picture_intake.h"

namespace zenbrio::cli {

namespace {

// Built on first use, which C++ makes safe between threads.
std::mutex& standardErrorLock() {
  static std::mutex lock;
  return lock;
}

// Whether a progress line stands on the terminal now, without its line end.
bool lineShown = false;

// What clears a progress line being shown, to go before the next text.
std::string clearing() {
  // Asking also resets the flag, so call this with the lock held and write what it returns.
  if (!lineShown) return {};
  lineShown = false;
  return "\r\033[K";
}

// Atomic because linesOnTerminal reads it without taking the lock.
std::atomic<int> terminalLines{0};

// In one write, so that no other writer's text can land inside it.
void writeWhole(const std::string& text) {
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
  if (isatty(STDERR_FILENO))
    terminalLines += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// East Asian wide and full-width characters, which take two columns of a terminal.
bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

char32_t codePoint(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (lead < 0x80 || character.size() == 1) return lead;
  // The mask keeps the lead byte's own bits, fewer for longer characters. For the bytes E3 81 82,
  // E3 & 0F gives 3, then C1, then 3042.
  char32_t c = lead & (0x3F >> (character.size() - 1));
  for (std::size_t k = 1; k < character.size(); ++k)
    c = c << 6 | (static_cast<unsigned char>(character[k]) & 0x3F);
  return c;
}

int columnsOfCharacter(std::string_view character) {
  return isWide(codePoint(character)) ? 2 : 1;
}

// The line of a message as it fits a terminal of `columns`.
std::string fittedLine(const std::string& subject, const std::string& text,
                       std::optional<int> columns) {
  const std::string line = "zenbrio-convert: " + subject + ": " + text;
  if (!columns || columnsOf(line) <= *columns) return line + "\n";
  std::string lines;
  for (const std::string& part :
       wrappedLine("zenbrio-convert: " + pictureName(subject) + ": " + text, *columns))
    lines += part + "\n";
  return lines;
}

}  // namespace

void tellText(const std::string& text) {
  const std::lock_guard<std::mutex> hold(standardErrorLock());
  writeWhole(clearing() + text);
}

void tellLine(const std::string& text) {
  tellText("zenbrio-convert: " + text + "\n");
}

void tell(const std::string& subject, const std::string& text) {
  tellText(fittedLine(subject, text, standardErrorColumns()));
}

int linesOnTerminal() {
  return terminalLines;
}

int columnsOf(std::string_view text) {
  int columns = 0;
  for (std::string_view character : charactersOf(text)) columns += columnsOfCharacter(character);
  return columns;
}

std::vector<std::string> wrappedLine(const std::string& line, int columns) {
  std::vector<std::string> lines;
  std::string current;
  int used = 0;
  std::size_t lastSpace = std::string::npos;  // in current
  for (std::string_view character : charactersOf(line)) {
    const int width = columnsOfCharacter(character);
    // With 10 columns, "hello world" overflows at "d": "hello" is pushed and "worl" is carried
    // over. A character wider than the whole line is still placed, as current is empty then.
    if (used + width > columns && !current.empty()) {
      // A space at the very start is no break point, since it would give an empty line.
      if (lastSpace != std::string::npos && lastSpace > 0) {
        lines.push_back(current.substr(0, lastSpace));
        current = current.substr(lastSpace + 1);
      } else {
        lines.push_back(current);
        current.clear();
      }
      used = columnsOf(current);
      lastSpace = std::string::npos;
    }
    if (character == " ") lastSpace = current.size();
    current += character;
    used += width;
  }
  // An empty text still gives one empty line.
  if (!current.empty() || lines.empty()) lines.push_back(current);
  return lines;
}

// A total of 0 stands for a line that is not shown.
ProgressLine::ProgressLine(bool wanted, int total)
    : total_(wanted && total > 1 && isatty(STDERR_FILENO) ? total : 0) {}

ProgressLine::~ProgressLine() {
  // Wipes the last progress line, so that what follows starts on a clean row.
  const std::lock_guard<std::mutex> hold(standardErrorLock());
  writeWhole(clearing());
}

void ProgressLine::done(const std::string& picture) {
  const std::lock_guard<std::mutex> hold(standardErrorLock());
  ++done_;
  if (total_ == 0) return;
  const std::string shown = clearing() + std::to_string(done_) + "/" + std::to_string(total_) +
                            " " + pictureName(picture);
  writeWhole(shown);
  // Set after clearing, which has just reset it.
  lineShown = true;
}

}  // namespace zenbrio::cli
