#include "web/module/web_conversion.h"

#include "core/conversion/conversion_random.h"
#include "core/conversion/darkness.h"
#include "core/conversion/mapping.h"
#include "core/picture/picture_intake.h"
#include "core/shape/shape_mapping.h"

namespace zenbrio::web {

namespace {

WebConversion refused(std::string message) {
  WebConversion conversion;
  conversion.message = std::move(message);
  return conversion;
}

// Why the picture cannot be converted at the target, or nothing when it can.
std::optional<std::string> refusalOf(const PixelView& picture, int target) {
  const PictureFit fit = judgePicture(picture.width, picture.height);
  if (fit != PictureFit::Usable) return pictureFitText(fit);
  if (target < MinTarget || target > MaxTarget)
    return "目標の文字数は " + std::to_string(MinTarget) + " から " + std::to_string(MaxTarget) +
           " 文字／行までです";
  if (target > picture.width)
    return "画像の幅（" + std::to_string(picture.width) + " ピクセル）が目標の " +
           std::to_string(target) + " 文字／行より狭いため、変換できません";
  if (!isValidTarget(target, picture.width, picture.height))
    return pictureFitText(PictureFit::TooTall);
  return std::nullopt;
}

class NoProgress final : public DarknessProgress {
 public:
  void lineStarted(int) override {}
  void letEventsRun() override {}
};

CellText textOf(const PixelView& picture, const CharGrid& grid, const WebRequest& request,
                const CharDataBase& dataBase, const GlyphLayouts* layouts) {
  NoProgress progress;
  const CellDarkness dark = measureDarkness(picture, grid, progress);
  const DarknessRange range = applyBrightness(measuredRange(dark), request.brightness);
  if (request.shape) return mapCellsByShape(picture, grid, range, dataBase, *layouts);
  ConversionRandom random;
  return mapCells(dark, range, dataBase, [&random] { return random.draw(); });
}

}  // namespace

WebConversion convertOnPage(const PixelView& picture, const WebRequest& request,
                            const CharDataBase& dataBase, const GlyphLayouts* layouts) {
  if (auto refusal = refusalOf(picture, request.target)) return refused(*refusal);
  if (request.shape && !layouts) return refused("文字の形を読み込めません");
  WebConversion conversion;
  conversion.converted = true;
  conversion.invert = request.invert;
  conversion.grid = *charGridFor(request.target, picture.width, picture.height);
  conversion.text = textOf(picture, conversion.grid, request, dataBase, layouts);
  return conversion;
}

}  // namespace zenbrio::web
