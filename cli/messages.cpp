#include "cli/messages.h"

#include <unistd.h>

#include <mutex>

#include "core/picture/picture_intake.h"

namespace zenbrio::cli {

namespace {

std::mutex& standardErrorLock() {
  static std::mutex lock;
  return lock;
}

// Whether a progress line stands on the terminal now, without its line end.
bool lineShown = false;

// What clears a progress line being shown, to go before the next text.
std::string clearing() {
  if (!lineShown) return {};
  lineShown = false;
  return "\r\033[K";
}

// In one write, so that no other writer's text can land inside it.
void writeWhole(const std::string& text) {
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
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
  tellLine(subject + ": " + text);
}

ProgressLine::ProgressLine(bool wanted, int total)
    : total_(wanted && total > 1 && isatty(STDERR_FILENO) ? total : 0) {}

ProgressLine::~ProgressLine() {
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
  lineShown = true;
}

}  // namespace zenbrio::cli
