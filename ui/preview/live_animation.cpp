/*
 * Plays an animated GIF by a single-shot timer: showNext hands a frame to the callback, then sets
 * the timer to that frame's own delay, which brings it back. The first frame goes out from within
 * the constructor, so the callback must be ready by then.
 */
#include "ui/preview/live_animation.h"

#include <cmath>

#include "platform/picture/gif_frames.h"

namespace zenbrio {

namespace {

PictureBytes bytesOf(const QString& path) {
  return PictureBytes::ofFile(path.toStdString());
}

QImage imageOf(const PixelView& pixels) {
  // Rows are copied one by one because the source's stride may differ from its width.
  QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
  for (int y = 0; y < pixels.height; ++y)
    std::copy_n(pixels.pixels + y * pixels.stride, pixels.width,
                reinterpret_cast<uint32_t*>(image.scanLine(y)));
  return image;
}

}  // namespace

bool isAnimation(const QString& path) {
  return gifFrameCount(bytesOf(path), 2) > 1;
}

LiveAnimation::LiveAnimation(const QString& path, std::function<void(const QImage&)> show,
                             QObject* parent)
    : QObject(parent), path_(path), show_(std::move(show)) {
  if (isAnimation(path)) frames_ = openGifFrames(bytesOf(path)).frames;
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &LiveAnimation::showNext);
  if (frames_) showNext();
}

void LiveAnimation::showNext() {
  std::optional<FrameTime> time = frames_->advance();
  if (!time) {
    // With plays() at 3, play_ goes from 1 to 3 by two rewinds, then playing stops; 0 repeats
    // without end.
    const bool again = frames_->plays() == 0 || play_ < frames_->plays();
    if (!again || !frames_->rewind() || !(time = frames_->advance())) return;
    ++play_;
  }
  show_(imageOf(frames_->pixels()));
  timer_.start(static_cast<int>(std::lround(time->duration * 1000)));
}

}  // namespace zenbrio
