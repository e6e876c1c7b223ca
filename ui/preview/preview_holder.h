#pragma once

#include <QPointer>
#include <functional>
#include <memory>

namespace zenbrio {

class PreviewWindow;
struct PreviewContent;

// The main window's hold on its preview window of one orientation. Every conversion closes the
// open one, which loses its place, size, zoom and drawing, and shows a freshly loaded one; the
// window goes with its holder.
class PreviewHolder {
 public:
  PreviewHolder() = default;
  PreviewHolder(const PreviewHolder&) = delete;
  PreviewHolder& operator=(const PreviewHolder&) = delete;
  ~PreviewHolder();

  void reload(const std::function<PreviewWindow*()>& load);
  // Gives the open window, if any, the latest conversion for its next size command.
  void offer(const std::shared_ptr<const PreviewContent>& content);

 private:
  void unload();
  QPointer<PreviewWindow> window_;
};

}  // namespace zenbrio
