/*
 * Looks axes up by key in a list ordered by use, filling it from the place before the first lookup
 * and writing it back after each measurement. One mutex is held throughout, callbacks included, so
 * neither `measure` nor the place may call into the store.
 */
#include "core/shape/shape_axes.h"

#include <algorithm>
#include <utility>

namespace zenbrio {

void ShapeAxesStore::keepIn(Place place) {
  const std::lock_guard<std::mutex> lock(mutex_);
  place_ = std::move(place);
  // The next lookup reads the new place and adds to the kept axes those whose keys are missing.
  read_ = false;
}

std::shared_ptr<const ShapeAxes> ShapeAxesStore::axes(const ShapeAxesKey& key,
                                                      const std::function<ShapeAxes()>& measure) {
  // Held while measuring: a second thread asking for the same key waits rather than measuring
  // it again.
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!read_ && place_.read) {
    for (ShapeAxes& axes : place_.read())
      if (std::none_of(kept_.begin(), kept_.end(),
                       [&](const auto& k) { return k->key == axes.key; }))
        kept_.push_back(std::make_shared<const ShapeAxes>(std::move(axes)));
    read_ = true;
  }
  const auto found =
      std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return k->key == key; });
  if (found != kept_.end()) {
    std::shared_ptr<const ShapeAxes> axes = *found;
    kept_.erase(found);
    kept_.push_back(axes);
    return axes;
  }
  ShapeAxes measured = measure();
  measured.key = key;
  kept_.push_back(std::make_shared<const ShapeAxes>(std::move(measured)));
  // The front has gone unused longest; callers still holding its pointer keep it alive.
  if (kept_.size() > static_cast<std::size_t>(MaxKeptAxes)) kept_.erase(kept_.begin());
  if (place_.write) {
    std::vector<ShapeAxes> all;
    for (const auto& k : kept_) all.push_back(*k);
    place_.write(all);
  }
  return kept_.back();
}

}  // namespace zenbrio
