/*
 * Runs a picture and its settings through two rounds of refusals, then the conversion itself; the
 * first refusal ends the work and comes back as Japanese text in place of a result.
 */
#include "web/module/web_conversion.h"

#include "core/conversion/convert.h"
#include "core/refusal/conversion_refusal.h"

namespace zenbrio::web {

namespace {

// Leaves `converted` at its default of false, which marks the result as a refusal.
WebConversion refused(std::string message) {
  WebConversion conversion;
  conversion.message = std::move(message);
  return conversion;
}

// Why the picture cannot be converted with these settings, or nothing when it can.
std::optional<std::string> refusalOf(const PixelView& picture, const ConversionSettings& settings) {
  // Brightness goes first, so a picture failing both checks gets only the brightness message.
  std::optional<RefusalReason> refusal = brightnessRefusal(settings.brightness);
  if (!refusal) refusal = conversionRefusal(picture.width, picture.height, settings.target);
  if (refusal) return japaneseText(*refusal);
  return std::nullopt;
}

}  // namespace

WebConversion convertOnPage(const PixelView& picture, const ConversionSettings& settings) {
  if (auto refusal = refusalOf(picture, settings)) return refused(*refusal);
  auto made = makeRequest(settings);
  // `made` holds a fault or a request; returning here keeps the std::get below from throwing.
  if (const auto* fault = std::get_if<SettingsFault>(&made))
    return refused(japaneseText(settingsRefusal(*fault)));
  // Dereferenced untested, so it must stay after refusalOf, which has judged the same target,
  // width and height.
  const CharGrid grid = *charGridFor(settings.target, picture.width, picture.height);
  Conversion done = convert(picture, grid, std::get<ConversionRequest>(made));
  const bool inverted = done.inverted;
  return {
      .converted = true,
      .grid = grid,
      .invert = inverted,
      .conversion = std::move(done),
  };
}

}  // namespace zenbrio::web
