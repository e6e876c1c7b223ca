#include "cli/picture_conversion.h"

#include <optional>

#include "cli/picture_fit.h"
#include "cli/qt_services.h"
#include "core/conversion/conversion_random.h"
#include "core/conversion/darkness.h"
#include "core/conversion/mapping.h"
#include "core/grid/char_grid.h"
#include "core/picture/picture_refusal.h"
#include "core/regular_file.h"
#include "core/shape/shape_mapping.h"
#include "platform/picture/jpeg_decoder.h"

namespace zenbrio::cli {

namespace {

// Rows decoded at a time where no grid asks for a band.
constexpr int JpegBand = 256;

PictureText refused(std::string reason) {
  return {false, {}, std::move(reason)};
}

// JPEG files are told by their first bytes, as the window tells them.
bool startsAsJpeg(const std::string& path) {
  RegularFile file(path);
  unsigned char magic[3] = {};
  return file.isOpen() && file.readAt(0, magic, sizeof magic) == sizeof magic && magic[0] == 0xFF &&
         magic[1] == 0xD8 && magic[2] == 0xFF;
}

// Whether the rest of the file decodes, and all of it came from the file's own data.
bool restDecodes(JpegBandDecoder& decoder) {
  while (decoder.next(JpegBand).height > 0) {
  }
  return decoder.complete();
}

// The darkness of a JPEG's cells, measured band by band while it is decoded, so that neither
// the file nor the whole picture is ever held. The rows below the grid are decoded too: only
// the end of the data tells whether the file is whole.
std::optional<CellDarkness> streamedDarkness(JpegBandDecoder& decoder, const CharGrid& grid) {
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

PictureText convertJpeg(JpegBandDecoder& decoder, const ConversionSettings& settings,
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
  const std::optional<CellDarkness> dark = streamedDarkness(decoder, grid);
  if (!dark) return refused(unreadableText());
  return {true, mapped(*dark, settings, dataBase), {}};
}

// Every other picture, and every picture by shape, is decoded whole by Qt.
PictureText convertDecoded(const std::string& path, const ConversionSettings& settings,
                           const CharDataBase& dataBase) {
  const QtServices* services = qtServices();
  if (!services) return refused(unreadableText());
  CellText text;
  const std::optional<std::string> refusal = services->usePicture(
      path, settings.target, [&](const PixelView& picture, const CharGrid& grid) {
        text = wholePictureText(picture, grid, settings, dataBase);
      });
  if (refusal) return refused(*refusal);
  return {true, std::move(text), {}};
}

}  // namespace

PictureText convertPicture(const std::string& path, const ConversionSettings& settings,
                           const CharDataBase& dataBase) {
  if (settings.shapes || !startsAsJpeg(path)) return convertDecoded(path, settings, dataBase);
  JpegBandDecoder decoder(path);
  if (!decoder.isOpen()) return refused(unreadableText());
  return convertJpeg(decoder, settings, dataBase);
}

}  // namespace zenbrio::cli
