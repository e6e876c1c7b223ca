/*
 * Fixes the target, grid and request for one frame size at construction, then converts each frame
 * with them. Call convert only when refusal() is empty, as the request exists only then.
 */
#include "cli/motion/frame_texts.h"

namespace zenbrio::cli {

FrameTexts::FrameTexts(const RunSettings& settings, int width, int height, bool sequence) {
  ConversionSettings conversion = settings.conversion;
  conversion.target = settings.target.of(width, height);
  // The request points into this object, hence no copying.
  if (sequence) conversion.frames = &memory_;
  refusal_ = fitRefusal(width, height, conversion.target);
  if (refusal_) return;
  grid_ = *charGridFor(conversion.target, width, height);
  auto made = makeRequest(conversion);
  if (auto* request = std::get_if<ConversionRequest>(&made))
    request_.emplace(std::move(*request));
  else
    refusal_ = unreadableText();
}

Conversion FrameTexts::convert(const PixelView& frame) {
  return zenbrio::convert(frame, grid_, *request_);
}

}  // namespace zenbrio::cli
