#include "ui/preview/live_page.h"

#include "core/conversion/conversion_random.h"
#include "core/conversion/convert.h"
#include "platform/page/page_sheet.h"
#include "platform/picture/picture_decoder.h"

namespace zenbrio {

namespace {

// The orientation the previews choose for a grid.
bool landscapeFor(const CharGrid& grid) {
  return !(grid.NumChar < grid.NumLine);
}

ConversionRequest requestOf(const LiveSettings& settings, ConversionRandom& random) {
  ConversionRequest request;
  request.dataBase = settings.dataBase.get();
  request.brightness = settings.brightness;
  request.fit = settings.byShape ? Fit::Shape : Fit::Standard;
  request.layouts = settings.layouts.get();
  request.draw = [&random] { return random.draw(); };
  request.invert = settings.invert;
  // For the web page, which shows the text in the picture's colours.
  request.colours = true;
  request.colourPairs = settings.layouts != nullptr;
  request.colourFit.chooseCharacters = false;
  return request;
}

}  // namespace

std::optional<LivePage> makeLivePage(const LiveSettings& settings, QSize viewport,
                                     const std::atomic<bool>& stop) {
  if (stop.load() || !settings.dataBase) return std::nullopt;
  ConversionRandom random;
  Conversion conversion =
      convert(pixelViewOf(settings.picture), settings.grid, requestOf(settings, random));
  if (stop.load()) return std::nullopt;
  const bool landscape = landscapeFor(settings.grid);
  QImage sheet = sheetImageFitting(conversion.text, landscape, viewport);
  auto content = std::make_shared<const PreviewContent>(
      PreviewContent{std::move(conversion.text), settings.resultPath, settings.pictureName,
                     std::move(conversion.colours), settings.invert, std::move(conversion.pairs)});
  return LivePage{std::move(content), landscape, std::move(sheet)};
}

}  // namespace zenbrio
