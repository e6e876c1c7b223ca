/*
 * Turns a front end's settings into a conversion request, or names the first fault that prevents
 * it. The check runs before anything is built, because the building dereferences the database and
 * layout pointers without testing them again.
 */
#include "core/conversion/conversion_settings.h"

#include "core/grid/char_grid.h"

namespace zenbrio {

std::optional<SettingsFault> settingsFault(const ConversionSettings& settings) {
  if (settings.target < MinTarget || settings.target > MaxTarget)
    return SettingsFault::TargetOutOfRange;
  if (settings.brightness < MinBrightness || settings.brightness > MaxBrightness)
    return SettingsFault::BrightnessOutOfRange;
  // The null test must stay first, as the count is read through the pointer.
  if (!settings.dataBase || settings.dataBase->CharCount < MinCharCount)
    return SettingsFault::NoDataBase;
  // Two colours a cell need layouts even when the text is fitted by ink alone.
  if ((settings.fit == Fit::Shape || settings.colourPairs) && !settings.layouts)
    return SettingsFault::NoLayouts;
  if (settings.threads < 0) return SettingsFault::NegativeThreads;
  return std::nullopt;
}

std::variant<ConversionRequest, SettingsFault> makeRequest(const ConversionSettings& settings) {
  if (auto fault = settingsFault(settings)) return *fault;
  // Left empty unless asked for; convert takes a filled one as the sign to fit by shape.
  std::optional<ShapeRequest> byShape;
  if (settings.fit == Fit::Shape) byShape.emplace(*settings.layouts, settings.shape);
  std::optional<PairRequest> pairs;
  if (settings.colourPairs) pairs.emplace(*settings.layouts, settings.colourFit);
  return ConversionRequest{
      .dataBase = *settings.dataBase,
      .brightness = settings.brightness,
      .byShape = byShape,
      .threads = settings.threads,
      .invert = settings.invert,
      .invertDarkPicture = settings.invertDarkPicture,
      .colours = settings.colours,
      .colourPairs = pairs,
      .standardColours = settings.standardColours,
      .frames = settings.frames,
  };
}

}  // namespace zenbrio
