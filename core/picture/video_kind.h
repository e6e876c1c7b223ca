#pragma once

#include <cstddef>
#include <string_view>

namespace zenbrio {

// How many first bytes tell a video file.
constexpr std::size_t VideoKindBytes = 12;

// Whether a file's first bytes are those of a video the command plays: an ISO media file (MP4,
// MOV) whose brand is not that of a still picture (HEIF, AVIF), an old QuickTime file, or
// Matroska (MKV, WebM).
bool isVideoFile(std::string_view firstBytes);

}  // namespace zenbrio
