#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/motion/motion_settings.h"
#include "cli/picture_conversion.h"
#include "cli/result_bytes.h"
#include "platform/picture/frame_source.h"

namespace zenbrio::cli {

// What a moving picture is converted with.
struct MovingJob {
  const RunSettings& settings;
  const ResultStyle& style;
  std::string title;  // the picture's name, for a page
};

// The bytes made of a moving picture, or why it was refused.
struct MovingText {
  std::optional<std::string> bytes;
  std::string refusal;
};

// The first frame alone, as a still picture is converted.
MovingText firstFrameText(FrameSource& frames, const MovingJob& job);

// One page that plays every frame at its own time (htmlAnimation).
MovingText animatedPage(FrameSource& frames, const MovingJob& job);

// Every frame of one play, converted as a sequence, handed to `take` with its number from 1
// in turn; `take` returns false to stop. `bytes` of the result stay empty.
MovingText everyFrame(FrameSource& frames, const MovingJob& job,
                      const std::function<bool(int, const std::string&)>& take);

// The name of frame `number` of a result: cat.txt gives cat.0001.txt.
std::string frameResultName(const std::string& resultName, int number);

}  // namespace zenbrio::cli
