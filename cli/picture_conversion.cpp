#include "cli/picture_conversion.h"

#include <optional>

#include "cli/picture_fit.h"
#include "core/conversion/convert.h"
#include "core/grid/char_grid.h"
#include "core/picture/picture_refusal.h"
#include "core/text/result_file.h"
#include "platform/iconv_code_page_932.h"
#include "platform/picture/band_decoder.h"

namespace zenbrio::cli {

namespace {

// Rows decoded at a time where no grid asks for a band.
constexpr int Band = 256;

PictureText refused(std::string reason) {
  return {false, {}, std::move(reason)};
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
  if (settings.shapes) {
    request.fit = Fit::Shape;
    request.layouts = settings.shapes;
  }
  return request;
}

// The text of a picture, converted band by band while it is decoded, so that neither the file
// nor the whole picture is ever held. The rows below the grid are decoded too: only the end of
// the data tells whether the file is whole.
std::optional<CellText> streamedText(BandDecoder& decoder, const CharGrid& grid,
                                     const ConversionRequest& request) {
  CellLineConverter converter(grid, request);
  for (int i = 0; i < grid.NumLine; ++i) {
    const PixelView band = decoder.next(grid.CellPixel);
    if (band.height != grid.CellPixel) return {};
    converter.addCellLine(band);
  }
  if (!restDecodes(decoder)) return {};
  return converter.finish().text;
}

PictureText encoded(const CellText& text, Encoding encoding) {
  if (encoding == Encoding::Utf8) return {true, resultUtf8Bytes(text), {}};
  std::optional<std::string> bytes = resultFileBytes(text, codePage932());
  if (!bytes) return refused("変換結果ファイルを保存できません");
  return {true, std::move(*bytes), {}};
}

PictureText convertStreamed(BandDecoder& decoder, const ConversionSettings& settings,
                            const CharDataBase& dataBase) {
  const int width = decoder.width();
  const int height = decoder.height();
  if (auto unfit = fitRefusal(width, height, settings.width)) {
    // A picture is decoded before its size is judged, unless it is too large to decode: a
    // broken file is told as broken, whatever its size.
    if (!pictureTooLarge(width, height) && !restDecodes(decoder)) return refused(unreadableText());
    return refused(*unfit);
  }
  const CharGrid grid = *charGridFor(settings.width, decoder.width(), decoder.height());
  const std::optional<CellText> text = streamedText(decoder, grid, requestOf(settings, dataBase));
  if (!text) return refused(unreadableText());
  return encoded(*text, settings.encoding);
}

}  // namespace

PictureText convertPicture(const std::string& path, const ConversionSettings& settings,
                           const CharDataBase& dataBase) {
  return convertPicture(PictureBytes::ofFile(path), settings, dataBase);
}

PictureText convertPicture(const PictureBytes& bytes, const ConversionSettings& settings,
                           const CharDataBase& dataBase) {
  OpenedPicture opened = openPicture(bytes);
  if (!opened.decoder) return refused(refusalText(opened.refusal));
  return convertStreamed(*opened.decoder, settings, dataBase);
}

}  // namespace zenbrio::cli
