#pragma once

#include <vector>

#include "cli/motion/frame_texts.h"
#include "cli/motion/motion_settings.h"
#include "cli/result_bytes.h"
#include "platform/picture/frame_source.h"

namespace zenbrio::cli {

// How a play went: the frames shown and those passed over because their time had gone by, and
// how late each frame shown came, in seconds.
struct PlayReport {
  int shown = 0;
  int dropped = 0;
  std::vector<double> late;
};

// How a play ended.
enum class PlayEnd { Done, Interrupted, OutputFailed };

// Plays the frames on the terminal of standard output, in place: the cursor goes home before
// each frame and stays hidden while the play lasts. Each frame shows at its own time (divided
// by the speed); a frame whose time is over before it is shown is passed over when a later one
// is decoded already, so that a play never falls behind. The frames play as many times as the
// source says (for ever: until Ctrl+C or the duration), or until the duration is over. Ctrl+C, or a
// hang-up or a termination, ends the play with the cursor shown again.
PlayEnd playOnTerminal(FrameSource& frames, FrameTexts& texts, const ResultStyle& style,
                       const MotionSettings& motion, PlayReport& report);

// The signal that interrupted the last play is raised again with its own action, so that the
// process ends as that signal ends it.
void endAsInterrupted();

}  // namespace zenbrio::cli

namespace zenbrio::cli {

// Writes the report of a play where ZENBRIO_PLAY_REPORT names a file, for the benchmarks:
// "shown N", "dropped N", then how late each frame shown came, in milliseconds, one a line.
void keepPlayReport(const PlayReport& report);

}  // namespace zenbrio::cli
