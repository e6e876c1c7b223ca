/*
 * Turns a failed check into a RefusalReason: which refusal it is, and the numbers its text quotes,
 * as strings in the order of the text's marks. An empty optional means the check passed. In
 * conversionRefusal the first failing check decides the message, so reordering the checks changes
 * what the user is told.
 */
#include "core/refusal/conversion_refusal.h"

#include <string>

#include "core/grid/char_grid.h"
#include "core/picture/picture_intake.h"
#include "core/picture/picture_refusal.h"

namespace zenbrio {

namespace {

RefusalReason reason(Refusal refusal, std::vector<std::string> values = {}) {
  return {.refusal = refusal, .values = std::move(values)};
}

}  // namespace

std::optional<RefusalReason> brightnessRefusal(int brightness) {
  if (brightness >= MinBrightness && brightness <= MaxBrightness) return std::nullopt;
  return reason(Refusal::BrightnessOutOfRange,
                {std::to_string(MinBrightness), std::to_string(MaxBrightness)});
}

std::optional<RefusalReason> conversionRefusal(int width, int height, int target) {
  // A side of zero or less is not too large here; a width of 0 goes on to judgePicture and ends as
  // TooNarrow.
  if (pictureTooLarge(width, height)) return reason(Refusal::TooLarge);
  switch (judgePicture(width, height)) {
    case PictureFit::Usable:
      break;
    case PictureFit::TooNarrow:
      return reason(Refusal::NarrowerThanMinimum);
    case PictureFit::TooTall:
      return reason(Refusal::TooTall);
    case PictureFit::TooWide:
      return reason(Refusal::TooWide);
  }
  // Before the width comparison, so that a target above MaxTarget is answered with the valid range
  // even when the picture is narrower still.
  if (target < MinTarget || target > MaxTarget)
    return reason(Refusal::TargetOutOfRange,
                  {std::to_string(MinTarget), std::to_string(MaxTarget)});
  if (target > width)
    return reason(Refusal::NarrowerThanTarget, {std::to_string(width), std::to_string(target)});
  // Only a tall picture keeps a grid of a valid target from fitting.
  const std::optional<CharGrid> grid = charGridFor(target, width, height);
  if (!grid) return reason(Refusal::TooTall);
  if (grid->NumLine == 0) return reason(Refusal::LowerThanCell, {std::to_string(height)});
  return std::nullopt;
}

RefusalReason settingsRefusal(SettingsFault fault) {
  switch (fault) {
    case SettingsFault::TargetOutOfRange:
      return reason(Refusal::TargetOutOfRange,
                    {std::to_string(MinTarget), std::to_string(MaxTarget)});
    case SettingsFault::BrightnessOutOfRange:
      // One below the minimum always fails the check, so the optional holds a value to
      // dereference.
      return *brightnessRefusal(MinBrightness - 1);
    case SettingsFault::NoDataBase:
      return reason(Refusal::DataBaseUnreadable);
    case SettingsFault::NoLayouts:
      return reason(Refusal::LayoutsUnreadable);
    case SettingsFault::NegativeThreads:
      // Has no message of its own and gets the general one below.
      break;
  }
  return reason(Refusal::InvalidSettings);
}

}  // namespace zenbrio
