#pragma once

#include <string>

#include "platform/picture/frame_source.h"

namespace zenbrio::cli {

// The frames of a video file (MP4, WebM, MKV, MOV: whatever FFmpeg's libraries read) through
// libavformat and libavcodec, one decoded at a time, turned into 32-bit pixels by libswscale
// only when they are asked for. Refused as unreadable when the file has no video stream that
// can be decoded, or when the command's video module (built where the libraries were found)
// cannot be loaded. The module is loaded on first use.
OpenedFrames openVideo(const std::string& path);

}  // namespace zenbrio::cli
