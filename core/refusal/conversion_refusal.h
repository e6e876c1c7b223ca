#pragma once

#include <optional>

#include "core/refusal/refusal.h"

namespace zenbrio {

// The brightness a conversion takes: 50 is neutral, lower darker, higher lighter.
constexpr int MinBrightness = 0;
constexpr int MaxBrightness = 100;
std::optional<RefusalReason> brightnessRefusal(int brightness);

// Why a decoded picture of that size cannot be converted at the target, judged in this order:
// too large, of no usable size, a target out of range, wider than the picture, a grid that does
// not fit, or a grid without a single line. Nothing when it can be converted.
std::optional<RefusalReason> conversionRefusal(int width, int height, int target);

}  // namespace zenbrio
