#include "cli/motion/frame_texts.h"

namespace zenbrio::cli {

FrameTexts::FrameTexts(const ConversionSettings& settings, const CharDataBase& dataBase, int width,
                       int height, bool sequence)
    : request_(requestOf(settings, dataBase)) {
  const int target = settings.target.of(width, height);
  refusal_ = fitRefusal(width, height, target);
  if (!refusal_) grid_ = *charGridFor(target, width, height);
  if (sequence) request_.frames = &memory_;
}

Conversion FrameTexts::convert(const PixelView& frame) {
  return zenbrio::convert(frame, grid_, request_);
}

}  // namespace zenbrio::cli
