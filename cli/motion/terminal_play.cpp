#include "cli/motion/terminal_play.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zenbrio::cli {

namespace {

constexpr std::string_view HideCursor = "\x1b[?25l";
constexpr std::string_view ShowCursor = "\x1b[?25h";
constexpr std::string_view ClearScreen = "\x1b[H\x1b[2J";
constexpr std::string_view CursorHome = "\x1b[H";
constexpr int Stops[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t stoppedBy = 0;

void noteStop(int signal) {
  stoppedBy = signal;
}

// While a play lasts, the signals that end it only note that it must end, so that the cursor
// is shown again first; waits and writes they break off are not taken up again.
class StopSignals {
 public:
  StopSignals() {
    stoppedBy = 0;
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    for (std::size_t k = 0; k < std::size(Stops); ++k) sigaction(Stops[k], &action, &old_[k]);
  }
  ~StopSignals() {
    for (std::size_t k = 0; k < std::size(Stops); ++k) sigaction(Stops[k], &old_[k], nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction old_[std::size(Stops)];
};

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Waits until `when` on the monotonic clock, or until a stop signal comes.
void waitUntil(double when) {
  timespec until{};
  until.tv_sec = static_cast<time_t>(std::floor(when));
  until.tv_nsec = static_cast<long>((when - std::floor(when)) * 1e9);
  while (!stoppedBy && clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

// Writes all of `bytes` to standard output; false when it cannot or a stop signal came.
bool writeOut(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR && !stoppedBy) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

class Play {
 public:
  Play(FrameSource& frames, FrameTexts& texts, const ResultStyle& style,
       const MotionSettings& motion, PlayReport& report)
      : frames_(frames), texts_(texts), style_(style), motion_(motion), report_(report) {}

  PlayEnd run() {
    for (int play = 1; frames_.plays() == 0 || play <= frames_.plays(); ++play) {
      if (play > 1 && !frames_.rewind()) break;
      const double playStart = offset_;
      playOnce();
      if (ended_ || offset_ == playStart) break;
    }
    return failed_ ? PlayEnd::OutputFailed : stoppedBy ? PlayEnd::Interrupted : PlayEnd::Done;
  }

 private:
  // The wall-clock time of a moment of the picture's own timeline.
  double wallOf(double pictureTime) const { return start_ + pictureTime / motion_.speed; }

  void playOnce() {
    const double offset = offset_;
    while (!ended_) {
      const std::optional<FrameTime> time = frames_.advance();
      if (!time) return;
      offset_ = offset + time->start + time->duration;
      show(offset + time->start, time->duration);
      ended_ = ended_ || stoppedBy;
    }
  }

  // Whether a frame whose time ends at `end` comes too late to be shown: its time is over and
  // a later frame is decoded already. When decoding itself is behind, the newest frame there
  // is is shown however late, and the play keeps to its clock all the same.
  bool tooLate(double end) const { return now() >= end && frames_.nextReady(); }

  void show(double pictureTime, double duration) {
    // The clock starts with the first frame ready, however long getting it took.
    if (started_ && tooLate(wallOf(pictureTime + duration))) return void(++report_.dropped);
    const Conversion conversion = texts_.convert(frames_.pixels());
    std::optional<std::string> bytes =
        resultBytes(conversion.text, &conversion.colours, style_, std::string());
    if (!started_) {
      start_ = now() - pictureTime / motion_.speed;
      started_ = true;
    }
    const double due = wallOf(pictureTime);
    if (motion_.duration > 0 && due - start_ >= motion_.duration) return void(ended_ = true);
    if (tooLate(wallOf(pictureTime + duration))) return void(++report_.dropped);
    waitUntil(due);
    const double late = now() - due;
    if (stoppedBy) return;
    if (!bytes || !writeOut(std::string(CursorHome) + *bytes)) {
      failed_ = ended_ = true;
      return;
    }
    ++report_.shown;
    report_.late.push_back(late);
  }

  FrameSource& frames_;
  FrameTexts& texts_;
  const ResultStyle& style_;
  const MotionSettings& motion_;
  PlayReport& report_;
  bool started_ = false;
  double start_ = 0;
  double offset_ = 0;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace

PlayEnd playOnTerminal(FrameSource& frames, FrameTexts& texts, const ResultStyle& style,
                       const MotionSettings& motion, PlayReport& report) {
  const StopSignals signals;
  if (!writeOut(std::string(HideCursor) + std::string(ClearScreen))) return PlayEnd::OutputFailed;
  const PlayEnd end = Play(frames, texts, style, motion, report).run();
  // Shown again whatever ended the play, a signal included.
  const sig_atomic_t stop = stoppedBy;
  stoppedBy = 0;
  writeOut(ShowCursor);
  stoppedBy = stop;
  return end;
}

void endAsInterrupted() {
  const int signal = stoppedBy ? stoppedBy : SIGINT;
  ::signal(signal, SIG_DFL);
  raise(signal);
}

}  // namespace zenbrio::cli

namespace zenbrio::cli {

void keepPlayReport(const PlayReport& report) {
  const char* path = std::getenv("ZENBRIO_PLAY_REPORT");
  if (!path || !*path) return;
  std::FILE* file = std::fopen(path, "w");
  if (!file) return;
  std::fprintf(file, "shown %d\ndropped %d\n", report.shown, report.dropped);
  for (double late : report.late) std::fprintf(file, "%.3f\n", late * 1000);
  std::fclose(file);
}

}  // namespace zenbrio::cli
