/*
 * Filters the drag and drop events of a widget, either to hand dropped paths to a handler or to
 * refuse them. Both filters return true for these events, so the widget's own handlers do not see
 * them, and let other events through.
 */
#include "ui/main_window/file_drops.h"

#include <QApplication>
#include <QDropEvent>
#include <QWidget>

#include "platform/dropped_files.h"

namespace zenbrio {

namespace {

bool isDragOrDrop(const QEvent* event) {
  return event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
         event->type() == QEvent::Drop;
}

// A copy when the source offers one: the files stay where they are.
void acceptAsCopy(QDropEvent* event) {
  if (event->possibleActions() & Qt::CopyAction) event->setDropAction(Qt::CopyAction);
  event->accept();
}

class DropRefuser : public QObject {
 public:
  explicit DropRefuser(QWidget* widget) : QObject(widget) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (!isDragOrDrop(event)) return false;
    // Taken, so that it goes no further, but with no action, so that nothing is dropped.
    auto* drop = static_cast<QDropEvent*>(event);
    drop->setDropAction(Qt::IgnoreAction);
    drop->accept();
    return true;
  }
};

}  // namespace

FileDropArea::FileDropArea(QWidget* surface, std::function<void(const QStringList&)> onDrop)
    : QObject(surface), surface_(surface), onDrop_(std::move(onDrop)) {
  surface->setAcceptDrops(true);
  surface->installEventFilter(this);
}

bool FileDropArea::takesDrops() const {
  QWidget* modal = QApplication::activeModalWidget();
  // With a message box open, drops are taken only if the surface lies inside that box itself.
  return surface_->isEnabled() && (!modal || modal == surface_->window());
}

bool FileDropArea::eventFilter(QObject*, QEvent* event) {
  if (!isDragOrDrop(event)) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  if (!takesDrops()) {
    drop->ignore();
    return true;
  }
  acceptAsCopy(drop);
  if (event->type() == QEvent::Drop) {
    // The paths are copied out now because the drop's data need not outlive the event, while the
    // handler runs later.
    const QStringList paths =
        drop->mimeData() ? droppedFilePaths(*drop->mimeData()) : QStringList();
    // With `this` as context, the queued call is discarded if the area is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, paths] { onDrop_(paths); }, Qt::QueuedConnection);
  }
  return true;
}

void refuseDrops(QWidget* widget) {
  // Qt sends drag events only to widgets that accept drops, so acceptance is turned on for the
  // filter to refuse them. The widget owns the filter.
  widget->setAcceptDrops(true);
  widget->installEventFilter(new DropRefuser(widget));
}

}  // namespace zenbrio
