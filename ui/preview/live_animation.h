#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/picture/frame_source.h"

namespace zenbrio {

// The frames of an animated GIF in turn, each at its own delay, looping as the GIF says, for
// the live preview: each frame is handed on as a picture the moment it is due.
class LiveAnimation : public QObject {
  Q_OBJECT

 public:
  // Nothing plays when the file is no animation that can be decoded.
  LiveAnimation(const QString& path, std::function<void(const QImage&)> show,
                QObject* parent = nullptr);

  bool playing() const { return frames_ != nullptr; }
  const QString& path() const { return path_; }

 private:
  void showNext();

  QString path_;
  std::unique_ptr<FrameSource> frames_;
  std::function<void(const QImage&)> show_;
  QTimer timer_;
  int play_ = 1;
};

// Whether a picture file is an animation, of two frames or more.
bool isAnimation(const QString& path);

}  // namespace zenbrio
