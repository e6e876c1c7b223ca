/*
 * Hands frames from a decoding thread to the caller through a queue under one mutex. decode()
 * fills ready_, advance() moves its front into current_, and used pixel buffers return through
 * spare_ to be filled again. While the decoder thread runs, it alone touches source_, so the sizes
 * and play count are copied beforehand.
 */
#include "platform/picture/frames_ahead.h"

#include <algorithm>

namespace zenbrio {

FramesAhead::FramesAhead(std::unique_ptr<FrameSource> source, int depth)
    : source_(std::move(source)),
      width_(source_->width()),
      height_(source_->height()),
      plays_(source_->plays()),
      depth_(static_cast<std::size_t>(std::max(depth, 1))) {
  start();
}

FramesAhead::~FramesAhead() {
  stop();
}

void FramesAhead::start() {
  // No decoder thread exists at this point, so the flags need no lock.
  ended_ = stopping_ = false;
  decoder_ = std::thread([this] { decode(); });
}

void FramesAhead::stop() {
  {
    // Set under the lock, or the decoder could test the flag, miss the notification and sleep on
    // while join() waits.
    const std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (decoder_.joinable()) decoder_.join();
}

void FramesAhead::decode() {
  for (;;) {
    std::vector<uint32_t> pixels;
    {
      std::unique_lock<std::mutex> guard(lock_);
      changed_.wait(guard, [&] { return stopping_ || ready_.size() < depth_; });
      if (stopping_) return;
      if (!spare_.empty()) {
        pixels = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    // Decoded without the lock, so advance() can take queued frames meanwhile.
    const std::optional<FrameTime> time = source_->advance();
    if (time) {
      const PixelView view = source_->pixels();
      pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
      for (int y = 0; y < std::min(view.height, height_); ++y)
        std::copy_n(view.pixels + y * view.stride, std::min(view.width, width_),
                    pixels.data() + static_cast<std::ptrdiff_t>(y) * width_);
    }
    {
      const std::lock_guard<std::mutex> guard(lock_);
      if (time)
        ready_.push_back({*time, std::move(pixels)});
      else
        ended_ = true;
    }
    changed_.notify_all();
    if (!time) return;
  }
}

std::optional<FrameTime> FramesAhead::advance() {
  std::unique_lock<std::mutex> guard(lock_);
  changed_.wait(guard, [&] { return ended_ || !ready_.empty(); });
  // Frames queued before the end still come out first; ended_ counts only once the queue is empty.
  if (ready_.empty()) return std::nullopt;
  if (!current_.pixels.empty()) spare_.push_back(std::move(current_.pixels));
  current_ = std::move(ready_.front());
  ready_.pop_front();
  guard.unlock();
  changed_.notify_all();
  return current_.time;
}

PixelView FramesAhead::pixels() {
  return {width_, height_, width_, current_.pixels.data()};
}

bool FramesAhead::nextReady() const {
  const std::lock_guard<std::mutex> guard(lock_);
  return !ready_.empty();
}

bool FramesAhead::rewind() {
  stop();
  // Left from the earlier pass; the thread is joined, so no lock is needed.
  ready_.clear();
  if (!source_->rewind()) return false;
  start();
  return true;
}

}  // namespace zenbrio
