#pragma once

namespace zenbrio::cli {

// How the command treats a moving picture (an animated GIF or a video).
struct MotionSettings {
  bool animate = true;     // false: its first frame, as a still picture
  bool allFrames = false;  // off a terminal, every frame rather than the first
  double duration = 0;     // the most seconds a play on a terminal lasts; 0: no bound
  double speed = 1;        // how much faster than its own timing it plays
};

}  // namespace zenbrio::cli
