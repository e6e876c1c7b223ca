#pragma once

#include <optional>
#include <string>

#include "cli/picture_conversion.h"
#include "core/conversion/frame_memory.h"
#include "core/grid/char_grid.h"

namespace zenbrio::cli {

// Converts the frames of one moving picture, one after another, on the grid of its size: as a
// sequence, so that still areas keep their characters, or each alone as a still picture.
class FrameTexts {
 public:
  FrameTexts(const RunSettings& settings, int width, int height, bool sequence);
  FrameTexts(const FrameTexts&) = delete;
  FrameTexts& operator=(const FrameTexts&) = delete;

  // Why frames of that size cannot be converted at the run's target; nothing when they can.
  const std::optional<std::string>& refusal() const { return refusal_; }
  Conversion convert(const PixelView& frame);

 private:
  std::optional<std::string> refusal_;
  CharGrid grid_{};
  FrameMemory memory_;
  std::optional<ConversionRequest> request_;
};

}  // namespace zenbrio::cli
