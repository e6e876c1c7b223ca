#include "cli/picture_conversion.h"

#include <optional>

#include "cli/picture_fit.h"
#include "cli/qt_services.h"
#include "core/conversion/conversion_random.h"
#include "core/conversion/darkness.h"
#include "core/conversion/mapping.h"
#include "core/grid/char_grid.h"
#include "core/picture/picture_refusal.h"
#include "core/shape/shape_mapping.h"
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

// The darkness of a picture's cells, measured band by band while it is decoded, so that neither
// the file nor the whole picture is ever held. The rows below the grid are decoded too: only
// the end of the data tells whether the file is whole.
std::optional<CellDarkness> streamedDarkness(BandDecoder& decoder, const CharGrid& grid) {
  DarknessMeter meter(grid);
  for (int i = 0; i < grid.NumLine; ++i) {
    const PixelView band = decoder.next(grid.CellPixel);
    if (band.height != grid.CellPixel) return {};
    meter.addCellLine(band);
  }
  if (!restDecodes(decoder)) return {};
  return meter.take();
}

CellText mapped(const CellDarkness& dark, const ConversionSettings& settings,
                const CharDataBase& dataBase) {
  ConversionRandom random;
  const DarknessRange range = applyBrightness(measuredRange(dark), settings.brightness);
  return mapCells(dark, range, dataBase, [&random] { return random.draw(); });
}

class NoProgress final : public DarknessProgress {
 public:
  void lineStarted(int) override {}
  void letEventsRun() override {}
};

// The text of a whole picture, by shape or by ink.
CellText wholePictureText(const PixelView& picture, const CharGrid& grid,
                          const ConversionSettings& settings, const CharDataBase& dataBase) {
  NoProgress progress;
  const CellDarkness dark = measureDarkness(picture, grid, progress);
  if (!settings.shapes) return mapped(dark, settings, dataBase);
  const DarknessRange range = applyBrightness(measuredRange(dark), settings.brightness);
  return mapCellsByShape(picture, grid, range, dataBase, *settings.shapes);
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
  const std::optional<CellDarkness> dark = streamedDarkness(decoder, grid);
  if (!dark) return refused(unreadableText());
  return encoded(mapped(*dark, settings, dataBase), settings.encoding);
}

// Every picture by shape is decoded whole, as the window holds it.
PictureText convertDecoded(const std::string& path, const ConversionSettings& settings,
                           const CharDataBase& dataBase) {
  const QtServices* services = qtServices();
  if (!services) return refused(unreadableText());
  CellText text;
  const std::optional<std::string> refusal = services->usePicture(
      path, settings.width, [&](const PixelView& picture, const CharGrid& grid) {
        text = wholePictureText(picture, grid, settings, dataBase);
      });
  if (refusal) return refused(*refusal);
  return encoded(text, settings.encoding);
}

}  // namespace

PictureText convertPicture(const std::string& path, const ConversionSettings& settings,
                           const CharDataBase& dataBase) {
  if (settings.shapes) return convertDecoded(path, settings, dataBase);
  OpenedPicture opened = openPictureFile(path);
  if (!opened.decoder) return refused(refusalText(opened.refusal));
  return convertStreamed(*opened.decoder, settings, dataBase);
}

}  // namespace zenbrio::cli
