#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace zenbrio {

// All that a shape space's axes depend on beside the layouts: the cell's blocks (their shares of
// the cell, whose count gives the side), the blur's weights and the weight of neighbouring
// blocks' differences.
struct ShapeAxesKey {
  std::vector<double> weights;
  std::vector<float> blur;
  double pair = 0;
  bool operator==(const ShapeAxesKey&) const = default;
};

// What measuring a shape space's axes leaves: for each block, its part of every kept axis
// (blocks x dims, block by block).
struct ShapeAxes {
  ShapeAxesKey key;
  int dims = 0;
  std::vector<float> turn;
  bool operator==(const ShapeAxes&) const = default;
};

// The most ways of comparing one database's layouts kept at once: a grid's cells are laid out
// in one of a few block grids, so a handful serve a user's pictures.
constexpr int MaxKeptAxes = 16;

// The axes of one database's layouts, measured once for each key: the eigen-decomposition
// behind them takes longer than the rest of a conversion, and its result depends on the key
// alone. Kept for as long as the layouts, and where `keepIn` was given a place, between runs:
// read from there before anything is measured, written there after each new measurement.
// Shared by every thread converting with the same layouts.
class ShapeAxesStore {
 public:
  struct Place {
    std::function<std::vector<ShapeAxes>()> read;
    // A place that cannot be written to only means measuring again next time.
    std::function<void(const std::vector<ShapeAxes>&)> write;
  };
  void keepIn(Place place);

  // The axes for `key`, kept or measured by `measure` now.
  std::shared_ptr<const ShapeAxes> axes(const ShapeAxesKey& key,
                                        const std::function<ShapeAxes()>& measure);

 private:
  std::mutex mutex_;
  Place place_;
  bool read_ = false;
  std::vector<std::shared_ptr<const ShapeAxes>> kept_;  // the last used last
};

}  // namespace zenbrio
