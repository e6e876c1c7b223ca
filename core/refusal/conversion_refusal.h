#pragma once

#include <optional>

#include "core/conversion/conversion_settings.h"
#include "core/refusal/refusal.h"

namespace zenbrio {

std::optional<RefusalReason> brightnessRefusal(int brightness);

// Why a decoded picture of that size cannot be converted at the target, judged in this order:
// too large, of no usable size, a target out of range, wider than the picture, a grid that does
// not fit, or a grid without a single line. Nothing when it can be converted.
std::optional<RefusalReason> conversionRefusal(int width, int height, int target);

// The refusal of settings that makeRequest turns down.
RefusalReason settingsRefusal(SettingsFault fault);

}  // namespace zenbrio
