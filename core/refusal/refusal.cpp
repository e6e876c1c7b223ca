/*
 * Keeps the English and Japanese wording of each refusal in one place and fills values into it. A
 * RefusalReason carries the refusal and its values; japaneseText looks up the pattern and filledIn
 * puts the values in by position alone. Both languages must therefore name the values in the same
 * order, the one the reason was built with.
 */
#include "core/refusal/refusal.h"

#include <string_view>

namespace zenbrio {

RefusalTexts refusalTexts(Refusal refusal) {
  switch (refusal) {
    case Refusal::UnknownKind:
      return {"the picture is of a kind that is not supported", "対応していない画像形式です"};
    case Refusal::Unreadable:
      return {"the picture file cannot be read", "画像ファイルを読み込めません"};
    case Refusal::TooLarge:
      return {"the picture is too large to use", "画像が大きすぎるため、使用できません"};
    // The 10 is written out in both texts and must change together with MinWidth in
    // picture_intake.cpp.
    case Refusal::NarrowerThanMinimum:
      return {"the picture is narrower than 10 pixels and cannot be used",
              "画像の幅が10ピクセル未満のため、使用できません"};
    case Refusal::TooTall:
      return {"the picture is too tall to use", "画像の高さが大きすぎるため、使用できません"};
    case Refusal::TooWide:
      return {"the picture is too wide to use", "画像の幅が大きすぎるため、使用できません"};
    // Takes the picture's width first, then the target, as conversionRefusal passes them.
    case Refusal::NarrowerThanTarget:
      return {
          "the picture (%s pixels wide) is narrower than the target of %s characters per "
          "line and cannot be converted",
          "画像の幅（%s ピクセル）が目標の %s 文字／行より狭いため、変換できません"};
    case Refusal::LowerThanCell:
      return {"the picture (%s pixels high) is lower than one character and cannot be converted",
              "画像の高さ（%s ピクセル）が1文字分に足りないため、変換できません"};
    case Refusal::TargetOutOfRange:
      return {"the target is from %s to %s characters per line",
              "目標の文字数は %s から %s 文字／行までです"};
    case Refusal::BrightnessOutOfRange:
      return {"the brightness is from %s to %s", "明るさは %s から %s までです"};
    case Refusal::FileNotFound:
      return {"file not found", "ファイルが見つかりません"};
    case Refusal::CannotOpen:
      return {"the file cannot be opened", "ファイルを開けません"};
    case Refusal::VideoOnlyInCommand:
      return {"videos are converted by the command only", "動画はコマンドでのみ変換できます"};
    case Refusal::OutputNotFolder:
      return {"the output is not a folder: %s", "出力先がフォルダではありません: %s"};
    case Refusal::CannotMakeFolder:
      return {"the working folder cannot be made", "作業フォルダを作成できません"};
    case Refusal::CannotSaveResult:
      return {"the result file cannot be saved", "変換結果ファイルを保存できません"};
    case Refusal::SameResultName:
      return {"the result file's name is the same as another's",
              "変換結果ファイル名が重複しています"};
    case Refusal::DataBaseUnreadable:
      return {"the character database file cannot be read",
              "文字種類データベースファイルを読み込めません"};
    case Refusal::DataBaseNotSaved:
      return {"the character database file cannot be saved",
              "文字種類データベースファイルを保存できません"};
    // The value counts ten-thousands: a limit of 20000000 pixels is passed as "2000".
    case Refusal::TooLargeForPage:
      return {"the picture is too large to use on this page (%s ten-thousand pixels at most)",
              "画像が大きすぎるため、使用できません（このページでは %s 万画素まで）"};
    case Refusal::LayoutsUnreadable:
      return {"the characters' shapes cannot be read", "文字の形のデータを読み込めません"};
    case Refusal::InvalidSettings:
      return {"the conversion settings are not valid", "変換の設定が正しくありません"};
  }
  // Each enumerator returns above, so only a value outside the enum gets here; the texts are then
  // empty rather than null.
  return {"", ""};
}

// Plain text replacement, not printf: "from %s to %s" with "1" and "9" appends "from 1", then " to
// 9", then the empty rest.
std::string filledIn(const char* pattern, const std::vector<std::string>& values) {
  constexpr std::string_view Mark = "%s";
  std::string text;
  std::string_view rest = pattern;
  for (const std::string& value : values) {
    const std::size_t at = rest.find(Mark);
    // Values beyond the last mark are dropped.
    if (at == std::string_view::npos) break;
    text.append(rest.substr(0, at)).append(value);
    // The search goes on behind the mark just filled and never looks into an inserted value, so a
    // path that itself contains "%s" stays as it is.
    rest.remove_prefix(at + Mark.size());
  }
  // With fewer values than marks, the marks left over stay in the text as "%s".
  return text.append(rest);
}

std::string japaneseText(const RefusalReason& reason) {
  return filledIn(refusalTexts(reason.refusal).japanese, reason.values);
}

}  // namespace zenbrio
