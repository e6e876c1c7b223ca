#include "ui/preview_slot.h"

#include "ui/form_preview.h"

namespace zenbrio {

PreviewSlot::~PreviewSlot() {
  unload();
}

void PreviewSlot::reload(const std::function<PreviewWindow*()>& load) {
  unload();
  window_ = load();
  window_->Disp();
}

void PreviewSlot::unload() {
  if (!window_) return;
  if (window_->isVisible()) window_->close();
  // A closed window is only scheduled for deletion; it goes now, before its successor shows.
  delete window_.data();
}

}  // namespace zenbrio
