#include "web/module/web_conversion.h"

#include "core/conversion/convert.h"
#include "core/refusal/conversion_refusal.h"

namespace zenbrio::web {

namespace {

WebConversion refused(std::string message) {
  WebConversion conversion;
  conversion.message = std::move(message);
  return conversion;
}

// Why the picture cannot be converted with these settings, or nothing when it can.
std::optional<std::string> refusalOf(const PixelView& picture, const WebRequest& request) {
  std::optional<RefusalReason> refusal = brightnessRefusal(request.brightness);
  if (!refusal) refusal = conversionRefusal(picture.width, picture.height, request.target);
  if (refusal) return japaneseText(*refusal);
  return std::nullopt;
}

ConversionRequest requestOf(const WebRequest& request, const CharDataBase& dataBase,
                            const GlyphLayouts* layouts) {
  ConversionRequest conversion;
  conversion.dataBase = &dataBase;
  conversion.brightness = request.brightness;
  conversion.fit = request.shape ? Fit::Shape : Fit::Standard;
  conversion.layouts = layouts;
  // The module has one thread.
  conversion.threads = 1;
  conversion.invert = request.invert;
  conversion.colours = request.colours;
  return conversion;
}

}  // namespace

WebConversion convertOnPage(const PixelView& picture, const WebRequest& request,
                            const CharDataBase& dataBase, const GlyphLayouts* layouts) {
  if (auto refusal = refusalOf(picture, request)) return refused(*refusal);
  if (request.shape && !layouts)
    return refused(japaneseText({.refusal = Refusal::LayoutsUnreadable}));
  WebConversion conversion;
  conversion.converted = true;
  conversion.invert = request.invert;
  conversion.grid = *charGridFor(request.target, picture.width, picture.height);
  Conversion done = convert(picture, conversion.grid, requestOf(request, dataBase, layouts));
  conversion.text = std::move(done.text);
  conversion.colours = std::move(done.colours);
  return conversion;
}

}  // namespace zenbrio::web
