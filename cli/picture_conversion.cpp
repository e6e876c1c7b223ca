#include "cli/picture_conversion.h"

#include <optional>

#include "cli/language.h"
#include "cli/picture_fit.h"
#include "core/grid/char_grid.h"
#include "core/picture/picture_kind.h"
#include "core/picture/picture_refusal.h"
#include "platform/picture/band_decoder.h"

namespace zenbrio::cli {

namespace {

// Rows decoded at a time where no grid asks for a band.
constexpr int Band = 256;

PictureText refused(std::string reason) {
  return {false, {}, std::move(reason)};
}

// Why a picture could not be opened. Bytes that are no picture of the four kinds are of
// another kind, unless they are too few to tell: then the picture was cut off.
std::string openingRefusal(PictureRefusal refusal, const PictureBytes& bytes) {
  if (refusal != PictureRefusal::UnknownKind) return refusalText(refusal);
  return mayBeginPicture(bytes.first(PictureKindBytes)) ? unreadableText()
                                                        : said(Refusal::UnknownKind);
}

// Whether the rest of the file decodes, and all of it came from the file's own data.
bool restDecodes(BandDecoder& decoder) {
  while (decoder.next(Band).height > 0) {
  }
  return decoder.complete();
}

// A picture converted band by band while it is decoded, so that neither the file nor the
// whole picture is ever held. The rows below the grid are decoded too: only the end of the
// data tells whether the file is whole.
std::optional<Conversion> streamedConversion(BandDecoder& decoder, const CharGrid& grid,
                                             const ConversionRequest& request) {
  CellLineConverter converter(grid, request);
  for (int i = 0; i < grid.NumLine; ++i) {
    const PixelView band = decoder.next(grid.CellPixel);
    if (band.height != grid.CellPixel) return {};
    converter.addCellLine(band);
  }
  if (!restDecodes(decoder)) return {};
  return converter.finish();
}

PictureText convertStreamed(BandDecoder& decoder, const RunSettings& settings) {
  const int width = decoder.width();
  const int height = decoder.height();
  ConversionSettings conversion = settings.conversion;
  conversion.target = settings.target.of(width, height);
  if (auto unfit = fitRefusal(width, height, conversion.target)) {
    // A picture is decoded before its size is judged, unless it is too large to decode: a
    // broken file is told as broken, whatever its size.
    if (!pictureTooLarge(width, height) && !restDecodes(decoder)) return refused(unreadableText());
    return refused(*unfit);
  }
  // The run's settings were checked once they were filled; the target, just above.
  const auto made = makeRequest(conversion);
  const auto* request = std::get_if<ConversionRequest>(&made);
  if (!request) return refused(unreadableText());
  const CharGrid grid = *charGridFor(conversion.target, width, height);
  std::optional<Conversion> conversionMade = streamedConversion(decoder, grid, *request);
  if (!conversionMade) return refused(unreadableText());
  return {true, std::move(*conversionMade), {}};
}

}  // namespace

PictureText convertPicture(const PictureBytes& bytes, const RunSettings& settings) {
  OpenedPicture opened = openPicture(bytes);
  if (!opened.decoder) return refused(openingRefusal(opened.refusal, bytes));
  return convertStreamed(*opened.decoder, settings);
}

}  // namespace zenbrio::cli
