#include "cli/picture_conversion.h"

#include <algorithm>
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
// The most a band of rows may take: a cell line of a wide picture at few characters is
// decoded in several pieces rather than held whole.
constexpr std::size_t BandBytes = std::size_t{8} << 20;

int rowsWithin(int rows, int width) {
  const std::size_t rowBytes = std::size_t{4} * static_cast<std::size_t>(std::max(width, 1));
  return std::clamp(static_cast<int>(BandBytes / rowBytes), 1, rows);
}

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
  const int rows = rowsWithin(Band, decoder.width());
  while (decoder.next(rows).height > 0) {
  }
  return decoder.complete();
}

// A picture converted band by band while it is decoded, so that neither the file nor the
// whole picture is ever held. The rows below the grid are decoded too: only the end of the
// data tells whether the file is whole.
std::optional<Conversion> streamedConversion(BandDecoder& decoder, const CharGrid& grid,
                                             const ConversionRequest& request) {
  CellLineConverter converter(grid, request);
  const int rows = rowsWithin(grid.CellPixel, decoder.width());
  for (int left = grid.usedHeight(); left > 0;) {
    const PixelView band = decoder.next(std::min(rows, left));
    if (band.height == 0) return {};
    converter.addRows(band);
    left -= band.height;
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
  PictureText text = opened.decoder ? convertStreamed(*opened.decoder, settings)
                                    : refused(openingRefusal(opened.refusal, bytes));
  // A stream stopped at its limit reads as cut off, but it was too large.
  if (!text.converted && bytes.overLimit()) text.refusal = said(Refusal::TooLarge);
  return text;
}

}  // namespace zenbrio::cli
