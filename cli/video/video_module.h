#pragma once

#include <string>

#include "platform/picture/frame_source.h"

namespace zenbrio::cli {

// What the command's video module does: FFmpeg's libraries are loaded with it, only when a
// video is to be played.
struct VideoServices {
  OpenedFrames (*openVideo)(const std::string& path);
};

}  // namespace zenbrio::cli

// The module's one entry point.
extern "C" __attribute__((visibility("default"))) const zenbrio::cli::VideoServices*
zenbrioConvertVideo();
