#pragma once

#include <string>

#include "platform/picture/frame_source.h"
#include "platform/picture/picture_bytes.h"

namespace zenbrio::cli {

// Whether a picture moves: an animated GIF (of two frames or more) or a video.
enum class Motion { Still, Animation, Video };

// `framesCounted`: whether a GIF's frames are counted to tell an animated one. Counting reads past
// the first frame, which standard input would then hold whole; without it a GIF is still.
Motion motionOf(const PictureBytes& bytes, bool framesCounted = true);

// The frames of a moving picture. A video is read from its file by `path`.
OpenedFrames openFrames(Motion motion, const PictureBytes& bytes, const std::string& path);

}  // namespace zenbrio::cli
