#pragma once

#include <QPointer>
#include <functional>

namespace zenbrio {

class PreviewWindow;

// The preview window of one orientation. Every conversion closes the open one, which loses its
// place, size, zoom and drawing, and shows a freshly loaded one; it goes with the main window.
class PreviewSlot {
 public:
  PreviewSlot() = default;
  PreviewSlot(const PreviewSlot&) = delete;
  PreviewSlot& operator=(const PreviewSlot&) = delete;
  ~PreviewSlot();

  void reload(const std::function<PreviewWindow*()>& load);

 private:
  void unload();
  QPointer<PreviewWindow> window_;
};

}  // namespace zenbrio
