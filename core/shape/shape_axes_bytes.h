#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shape/shape_axes.h"

namespace zenbrio {

// The bytes of a file of kept shape axes: a header (magic, version, the hash of the layouts
// they were measured from, how many, the hash of what follows), then each one's key, its
// number of axes and its turn, every real as its bits.
std::string shapeAxesBytes(const std::vector<ShapeAxes>& all, uint64_t layoutsHash);

// Kept axes files are never larger: MaxKeptAxes of the finest block grid.
constexpr uint64_t MaxShapeAxesFileBytes = 1u << 20;

// The axes a file keeps for the layouts of hash `layoutsHash`; nothing when it is of another
// form or version, was measured from other layouts, ends early or goes on, fails its hash, or
// holds a key or a turn that no measurement gives (a block grid beyond the finest layout, a
// real that is not finite, more axes than blocks).
std::optional<std::vector<ShapeAxes>> parseShapeAxes(std::string_view bytes, uint64_t layoutsHash);

}  // namespace zenbrio
