#include "core/refusal/conversion_refusal.h"

#include <gtest/gtest.h>

#include <string>

namespace zenbrio {
namespace {

// Each reason in its order, with the values its message shows.
TEST(ConversionRefusal, EachReasonInItsOrderWithItsValues) {
  struct Case {
    int width, height, target;
    std::string japanese;  // empty: converted
  };
  const Case cases[] = {
      {20000, 20000, 200, "画像が大きすぎるため、使用できません"},
      {9, 100, 200, "画像の幅が10ピクセル未満のため、使用できません"},
      {100, 100, 9, "目標の文字数は 10 から 120 文字／行までです"},
      {100, 100, 121, "目標の文字数は 10 から 120 文字／行までです"},
      {40, 100, 50, "画像の幅（40 ピクセル）が目標の 50 文字／行より狭いため、変換できません"},
      {10, 400000, 10, "画像の高さが大きすぎるため、使用できません"},
      {451, 40, 10, "画像の高さ（40 ピクセル）が1文字分に足りないため、変換できません"},
      {65535, 1, 120, "画像の高さ（1 ピクセル）が1文字分に足りないため、変換できません"},
      {451, 45, 10, ""},
      {120, 1, 120, ""},
  };
  for (const Case& c : cases) {
    const auto refusal = conversionRefusal(c.width, c.height, c.target);
    EXPECT_EQ(refusal ? japaneseText(*refusal) : "", c.japanese)
        << c.width << " x " << c.height << " at " << c.target;
  }
}

TEST(ConversionRefusal, BrightnessFromZeroToAHundred) {
  for (const int brightness : {-1, 101, -2147483647 - 1})
    EXPECT_EQ(japaneseText(*brightnessRefusal(brightness)), "明るさは 0 から 100 までです");
  for (const int brightness : {0, 50, 100}) EXPECT_FALSE(brightnessRefusal(brightness));
}

// A value is put in as it stands: a path holding "%s" takes no later value's place.
TEST(ConversionRefusal, ValuesGoInAsTheyStand) {
  EXPECT_EQ(filledIn("%s and %s", {"a%sb", "c"}), "a%sb and c");
  EXPECT_EQ(japaneseText({.refusal = Refusal::OutputNotFolder, .values = {"out%s"}}),
            "出力先がフォルダではありません: out%s");
}

}  // namespace
}  // namespace zenbrio
