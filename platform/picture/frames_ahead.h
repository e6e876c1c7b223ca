#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/picture/frame_source.h"

namespace zenbrio {

// Another source's frames, decoded on a thread of their own up to `depth` frames ahead of the
// one shown, so that decoding the next frame goes on while this one is converted. At most
// depth + 1 frames are held.
class FramesAhead final : public FrameSource {
 public:
  FramesAhead(std::unique_ptr<FrameSource> source, int depth);
  ~FramesAhead() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  int plays() const override { return plays_; }
  std::optional<FrameTime> advance() override;
  PixelView pixels() override;
  bool rewind() override;
  bool nextReady() const override;

 private:
  struct Decoded {
    FrameTime time;
    std::vector<uint32_t> pixels;
  };

  void start();
  void stop();
  void decode();

  std::unique_ptr<FrameSource> source_;
  const int width_, height_, plays_;
  const std::size_t depth_;
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Decoded> ready_;
  std::vector<std::vector<uint32_t>> spare_;
  Decoded current_;
  bool ended_ = false;
  bool stopping_ = false;
  std::thread decoder_;
};

}  // namespace zenbrio
