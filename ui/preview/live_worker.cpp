/*
 * Runs the job on a pool thread and brings its page back to the worker's own thread through a
 * queued call. New settings or a new viewport either start a job or mark the running one
 * overtaken, and finished() then starts again or emits the page. The two flags change on the
 * worker's thread alone, so they need no lock.
 */
#include "ui/preview/live_worker.h"

#include <QMetaObject>
#include <QPointer>
#include <utility>

namespace zenbrio {

LiveWorker::LiveWorker(LiveJob job, QObject* parent) : QObject(parent), job_(std::move(job)) {
  pool_.setMaxThreadCount(1);
}

LiveWorker::~LiveWorker() {
  // The flag must be set before the wait, or the job under way would run through all its steps
  // first.
  stop_->store(true);
  pool_.waitForDone();
}

void LiveWorker::follow(LiveSettings settings) {
  settings_ = std::move(settings);
  if (running_)
    overtaken_ = true;
  else
    startNext();
}

void LiveWorker::setViewport(QSize viewport) {
  if (viewport == viewport_) return;
  viewport_ = viewport;
  if (running_)
    overtaken_ = true;
  else if (settings_)
    startNext();
}

void LiveWorker::startNext() {
  // Settings and viewport may arrive in either order; the first job starts once both are there.
  if (!settings_ || viewport_.isEmpty()) return;
  running_ = true;
  overtaken_ = false;
  QPointer<LiveWorker> self(this);
  pool_.start([self, job = job_, settings = *settings_, viewport = viewport_, stop = stop_] {
    std::optional<LivePage> page = job(settings, viewport, *stop);
    if (stop->load()) return;
    // Queued to the window's thread; a worker gone by then takes nothing.
    QMetaObject::invokeMethod(
        self.data(),
        [self, page = std::move(page)]() mutable {
          if (self) self->finished(std::move(page));
        },
        Qt::QueuedConnection);
  });
}

void LiveWorker::finished(std::optional<LivePage> page) {
  running_ = false;
  // However many changes came meanwhile, one new job covers them, because settings_ and viewport_
  // hold the latest values.
  if (overtaken_) {
    startNext();
    return;
  }
  if (page) emit pageReady(*page);
}

}  // namespace zenbrio
