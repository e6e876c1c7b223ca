#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

namespace zenbrio {

// Makes a widget's surface take dropped data and hands the dropped files' paths on. Nothing is
// judged while the data is dragged over it; the handler runs after the drop has completed, so a
// message box it shows never holds up the program the files came from. A disabled surface, or
// one behind a modal window, takes no drops.
class FileDropArea : public QObject {
 public:
  FileDropArea(QWidget* surface, std::function<void(const QStringList&)> onDrop);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool takesDrops() const;
  QWidget* surface_;
  std::function<void(const QStringList&)> onDrop_;
};

// Makes a widget and the children that take no drops themselves refuse every drop. Without it
// Qt would pass the drop on to the surface beneath.
void refuseDrops(QWidget* widget);

}  // namespace zenbrio
