/*
 * Turns one set of live settings into a text and a painted sheet: makeRequest builds the request,
 * convert makes the text, and the sheet is painted before the results move into a shared content.
 * stop is looked at before and after the conversion, so a flag set meanwhile takes effect only
 * once convert returns. Settings that give no request give no page either.
 */
#include "ui/preview/live_page.h"

#include "core/conversion/conversion_random.h"
#include "core/conversion/conversion_settings.h"
#include "core/conversion/convert.h"
#include "platform/page/page_sheet.h"
#include "platform/picture/picture_decoder.h"

namespace zenbrio {

namespace {

// The orientation the previews choose for a grid.
bool landscapeFor(const CharGrid& grid) {
  // A grid with as many characters as lines counts as landscape: 80 by 80 does, 79 by 80 does not.
  return !(grid.NumChar < grid.NumLine);
}

ConversionSettings sharedSettings(const LiveSettings& settings) {
  // The pointers set below are borrowed from the shared pointers in settings, which must outlive
  // the conversion.
  ConversionSettings conversion = settings.conversion;
  conversion.dataBase = settings.dataBase.get();
  conversion.layouts = settings.layouts.get();
  conversion.frames = settings.frames.get();
  if (settings.colour) {
    conversion.colourPairs = true;
    // The text stays the one "変換実行" gives.
    conversion.colourFit = {.chooseCharacters = false};
  }
  return conversion;
}

}  // namespace

std::optional<LivePage> makeLivePage(const LiveSettings& settings, QSize viewport,
                                     const std::atomic<bool>& stop) {
  if (stop.load()) return std::nullopt;
  auto made = makeRequest(sharedSettings(settings));
  auto* request = std::get_if<ConversionRequest>(&made);
  if (!request) return std::nullopt;
  ConversionRandom random;
  request->draw = [&random] { return random.draw(); };
  Conversion conversion = convert(pixelViewOf(settings.picture), settings.grid, *request);
  if (stop.load()) return std::nullopt;
  const bool landscape = landscapeFor(settings.grid);
  const bool coloured = settings.colour && conversion.pairs.lines() == conversion.text.lines() &&
                        conversion.pairs.chars() == conversion.text.chars();
  // Painting comes before the moves below, which take the text and pairs out of conversion.
  QImage sheet = sheetImageFitting(conversion.text, landscape, viewport, settings.conversion.invert,
                                   coloured ? &conversion.pairs : nullptr);
  auto content = std::make_shared<const PreviewContent>(
      PreviewContent{.text = std::move(conversion.text),
                     .resultPath = settings.resultPath,
                     .pictureName = settings.pictureName,
                     .colours = std::move(conversion.colours),
                     .lightOnDark = settings.conversion.invert,
                     .pairs = std::move(conversion.pairs),
                     .fitPairs = {}});
  return LivePage{.content = std::move(content), .landscape = landscape, .sheet = std::move(sheet)};
}

}  // namespace zenbrio
