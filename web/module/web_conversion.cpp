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

// Why settings the page's controls cannot set would be refused.
std::string faultText(SettingsFault fault) {
  switch (fault) {
    case SettingsFault::NoLayouts:
      return "文字の形のデータを読み込めません";
    case SettingsFault::NoDataBase:
      return "文字のデータを読み込めません";
    case SettingsFault::TargetOutOfRange:
    case SettingsFault::BrightnessOutOfRange:
    case SettingsFault::NegativeThreads:
      break;
  }
  return "変換の設定が正しくありません";
}

}  // namespace

WebConversion convertOnPage(const PixelView& picture, const ConversionSettings& settings) {
  if (auto refusal = refusalOf(picture, settings.target)) return refused(*refusal);
  auto made = makeRequest(settings);
  if (const auto* fault = std::get_if<SettingsFault>(&made)) return refused(faultText(*fault));
  const CharGrid grid = *charGridFor(settings.target, picture.width, picture.height);
  return {
      .converted = true,
      .grid = grid,
      .invert = settings.invert,
      .conversion = convert(picture, grid, std::get<ConversionRequest>(made)),
  };
}

}  // namespace zenbrio::web
