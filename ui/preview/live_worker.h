#pragma once

#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <optional>

#include "ui/preview/live_settings.h"

namespace zenbrio {

// Makes the live pages off the window's thread, one at a time: a change that comes while a
// page is being made waits for it, and that page, overtaken, is dropped. Only the newest
// settings wait; the ones between are never made.
class LiveWorker : public QObject {
  Q_OBJECT

 public:
  explicit LiveWorker(LiveJob job, QObject* parent = nullptr);
  // Stops the work and waits for the job under way, which stops at its next step.
  ~LiveWorker() override;

  void follow(LiveSettings settings);
  void setViewport(QSize viewport);
  // True while a page is being made or waits to be.
  bool busy() const { return running_; }

 signals:
  void pageReady(const zenbrio::LivePage& page);

 private:
  void startNext();
  void finished(std::optional<LivePage> page);

  LiveJob job_;
  std::optional<LiveSettings> settings_;
  QSize viewport_;
  bool running_ = false;
  bool overtaken_ = false;  // the settings or the viewport changed while the job ran
  std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
  QThreadPool pool_;
};

}  // namespace zenbrio
