#include "ui/preview/preview_holder.h"

#include "ui/preview/form_preview.h"

namespace zenbrio {

PreviewHolder::~PreviewHolder() {
  unload();
}

void PreviewHolder::reload(const std::function<PreviewWindow*()>& load) {
  unload();
  window_ = load();
  window_->Disp();
}

void PreviewHolder::offer(const std::shared_ptr<const PreviewContent>& content) {
  if (window_) window_->offer(content);
}

void PreviewHolder::unload() {
  if (!window_) return;
  if (window_->isVisible()) window_->close();
  // A closed window is only scheduled for deletion; it goes now, before its successor shows.
  delete window_.data();
}

}  // namespace zenbrio
