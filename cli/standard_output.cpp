/*
 * Writes a batch's texts to standard output in index order, in whatever order they are delivered.
 * Each delivery stores its text, then writes every text that is now due; one lock guards this
 * state, and a failed write stops later ones.
 */
#include "cli/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace zenbrio::cli {

namespace {

void brokenPipe() {
  // Where SIGPIPE is ignored, raising it would do nothing, so its default action is put back
  // first.
  std::signal(SIGPIPE, SIG_DFL);
  std::raise(SIGPIPE);
}

bool writeAll(const std::string& bytes) {
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t put = ::write(STDOUT_FILENO, at, left);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EPIPE) brokenPipe();
    if (put <= 0) return false;
    // A write may take only part: if 4 of 10 bytes go out, the next turn starts at the fifth with
    // 6 left.
    at += put;
    left -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

void endOnBrokenPipe() {
  std::signal(SIGPIPE, SIG_DFL);
}

StandardOutput::StandardOutput(std::size_t pictures, std::string separator, std::string opening,
                               std::string closing)
    : texts_(pictures),
      ready_(pictures, false),
      separator_(std::move(separator)),
      opening_(std::move(opening)),
      closing_(std::move(closing)) {}

void StandardOutput::deliver(std::size_t index, std::optional<std::string> bytes) {
  const std::lock_guard<std::mutex> hold(lock_);
  texts_[index] = std::move(bytes);
  ready_[index] = true;
  writeReady();
}

void StandardOutput::finish() {
  const std::lock_guard<std::mutex> hold(lock_);
  writeOpening();
  if (!failed_ && !closing_.empty()) failed_ = !writeAll(closing_);
  closing_.clear();
}

void StandardOutput::writeOpening() {
  if (!failed_ && !opening_.empty()) failed_ = !writeAll(opening_);
  opening_.clear();
}

bool StandardOutput::failed() {
  const std::lock_guard<std::mutex> hold(lock_);
  return failed_;
}

// The caller holds the lock. If text 1 arrives before text 0, it waits; delivering 0 then writes
// both. A refused picture is passed over without a separator.
void StandardOutput::writeReady() {
  for (; next_ < texts_.size() && ready_[next_]; ++next_) {
    const std::optional<std::string> text = std::move(texts_[next_]);
    texts_[next_].reset();
    if (!text || failed_) continue;
    writeOpening();
    if (failed_) continue;
    failed_ = (written_ && !writeAll(separator_)) || !writeAll(*text);
    written_ = true;
  }
}

}  // namespace zenbrio::cli
