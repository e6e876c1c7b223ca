#include "cli/picture_conversion.h"

#include <optional>

#include "cli/picture_fit.h"
#include "core/grid/char_grid.h"
#include "core/picture/picture_kind.h"
#include "core/picture/picture_refusal.h"
#include "platform/picture/band_decoder.h"

namespace zenbrio::cli {

namespace {

// Rows decoded at a time where no grid asks for a band.
constexpr int Band = 256;

constexpr const char* OtherKind = "対応していない画像形式です";

PictureText refused(std::string reason) {
  return {false, {}, std::move(reason)};
}

// Why a picture could not be opened. Bytes that are no picture of the four kinds are of
// another kind, unless they are too few to tell: then the picture was cut off.
std::string openingRefusal(PictureRefusal refusal, const PictureBytes& bytes) {
  if (refusal != PictureRefusal::UnknownKind) return refusalText(refusal);
  return mayBeginPicture(bytes.first(PictureKindBytes)) ? unreadableText() : OtherKind;
}

// Whether the rest of the file decodes, and all of it came from the file's own data.
bool restDecodes(BandDecoder& decoder) {
  while (decoder.next(Band).height > 0) {
  }
  return decoder.complete();
}

ConversionRequest requestOf(const ConversionSettings& settings, const CharDataBase& dataBase) {
  ConversionRequest request;
  request.dataBase = &dataBase;
  request.brightness = settings.brightness;
  request.threads = settings.threads;
  request.invert = settings.invert;
  request.colours = settings.colours;
  request.colourPairs = settings.colourPairs;
  request.layouts = settings.layouts;
  if (settings.shapes) {
    request.fit = Fit::Shape;
    request.layouts = settings.shapes;
  }
  return request;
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

PictureText convertStreamed(BandDecoder& decoder, const ConversionSettings& settings,
                            const CharDataBase& dataBase) {
  const int width = decoder.width();
  const int height = decoder.height();
  const int target = settings.target.of(width, height);
  if (auto unfit = fitRefusal(width, height, target)) {
    // A picture is decoded before its size is judged, unless it is too large to decode: a
    // broken file is told as broken, whatever its size.
    if (!pictureTooLarge(width, height) && !restDecodes(decoder)) return refused(unreadableText());
    return refused(*unfit);
  }
  const CharGrid grid = *charGridFor(target, width, height);
  std::optional<Conversion> conversion =
      streamedConversion(decoder, grid, requestOf(settings, dataBase));
  if (!conversion) return refused(unreadableText());
  return {true, std::move(*conversion), {}};
}

}  // namespace

PictureText convertPicture(const PictureBytes& bytes, const ConversionSettings& settings,
                           const CharDataBase& dataBase) {
  OpenedPicture opened = openPicture(bytes);
  if (!opened.decoder) return refused(openingRefusal(opened.refusal, bytes));
  return convertStreamed(*opened.decoder, settings, dataBase);
}

}  // namespace zenbrio::cli
