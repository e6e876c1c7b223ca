#include "cli/messages.h"

#include <unistd.h>

#include <cstdio>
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

void clearLine() {
  if (!lineShown) return;
  std::fputs("\r\033[K", stderr);
  lineShown = false;
}

}  // namespace

void tell(const std::string& subject, const std::string& text) {
  const std::lock_guard<std::mutex> hold(standardErrorLock());
  clearLine();
  std::fprintf(stderr, "zenbrio-convert: %s: %s\n", subject.c_str(), text.c_str());
}

ProgressLine::ProgressLine(bool wanted, int total)
    : total_(wanted && total > 1 && isatty(STDERR_FILENO) ? total : 0) {}

ProgressLine::~ProgressLine() {
  const std::lock_guard<std::mutex> hold(standardErrorLock());
  clearLine();
}

void ProgressLine::done(const std::string& picture) {
  const std::lock_guard<std::mutex> hold(standardErrorLock());
  ++done_;
  if (total_ == 0) return;
  clearLine();
  std::fprintf(stderr, "%d/%d %s", done_, total_, pictureName(picture).c_str());
  std::fflush(stderr);
  lineShown = true;
}

}  // namespace zenbrio::cli
