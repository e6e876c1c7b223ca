#include "web/module/web_conversion.h"

#include "core/conversion/convert.h"
#include "core/picture/picture_intake.h"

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
  conversion.colourPairs = request.colours && layouts;
  return conversion;
}

}  // namespace

WebConversion convertOnPage(const PixelView& picture, const WebRequest& request,
                            const CharDataBase& dataBase, const GlyphLayouts* layouts) {
  if (auto refusal = refusalOf(picture, request.target)) return refused(*refusal);
  if (request.shape && !layouts) return refused("文字の形のデータを読み込めません");
  WebConversion conversion;
  conversion.converted = true;
  conversion.invert = request.invert;
  conversion.grid = *charGridFor(request.target, picture.width, picture.height);
  Conversion done = convert(picture, conversion.grid, requestOf(request, dataBase, layouts));
  conversion.text = std::move(done.text);
  conversion.colours = std::move(done.colours);
  conversion.pairs = std::move(done.pairs);
  return conversion;
}

}  // namespace zenbrio::web
