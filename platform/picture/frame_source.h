#pragma once

#include <memory>
#include <optional>

#include "core/picture/picture_refusal.h"
#include "core/picture/pixel_view.h"

namespace zenbrio {

// Where a frame of a moving picture lies in time, in seconds from the start of a play.
struct FrameTime {
  double start = 0;
  double duration = 0;
};

// The frames of a moving picture, one after another, never more than one held: an animated
// GIF, or, in the command, a video.
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  FrameSource(const FrameSource&) = delete;
  FrameSource& operator=(const FrameSource&) = delete;

  virtual int width() const = 0;
  virtual int height() const = 0;
  // How many times the whole sequence plays; 0: for ever.
  virtual int plays() const = 0;
  // Goes on to the next frame: its time, or nothing after the last one or at data that cannot
  // be decoded.
  virtual std::optional<FrameTime> advance() = 0;
  // The pixels of the frame advanced to, as it is shown: 32-bit colour values 0xFFRRGGBB
  // (transparent parts on white), valid until the next call. A frame that is passed over is
  // never turned into them.
  virtual PixelView pixels() = 0;
  // Back before the first frame, for the next play; false when that cannot be done.
  virtual bool rewind() = 0;
  // Whether the frame after this one is decoded already, so that advancing takes no time.
  virtual bool nextReady() const { return false; }

 protected:
  FrameSource() = default;
};

// A frame source, or why there is none.
struct OpenedFrames {
  std::unique_ptr<FrameSource> frames;
  PictureRefusal refusal = PictureRefusal::None;
};

}  // namespace zenbrio
