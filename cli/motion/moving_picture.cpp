/*
 * Tells from a picture's first bytes whether it moves, then opens its frames. Video is tested
 * first and needs no counting; a GIF is animated only when counting is allowed and finds a second
 * frame.
 */
#include "cli/motion/moving_picture.h"

#include "cli/video/video_frames.h"
#include "core/picture/picture_kind.h"
#include "core/picture/video_kind.h"
#include "platform/picture/gif_frames.h"

namespace zenbrio::cli {

Motion motionOf(const PictureBytes& bytes, bool framesCounted) {
  const std::string first = bytes.first(VideoKindBytes);
  if (isVideoFile(first)) return Motion::Video;
  if (framesCounted && pictureKindOf(first) == PictureKind::Gif && gifFrameCount(bytes, 2) > 1)
    return Motion::Animation;
  return Motion::Still;
}

OpenedFrames openFrames(Motion motion, const PictureBytes& bytes, const std::string& path) {
  if (motion == Motion::Video) return openVideo(path);
  return openGifFrames(bytes);
}

}  // namespace zenbrio::cli
