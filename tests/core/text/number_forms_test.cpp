/*
 * Checks the two number conversions: numbers to text with a place for the sign, and free text to a
 * number without ever failing.
 */
#include "core/text/number_forms.h"

#include <gtest/gtest.h>

namespace zenbrio {
namespace {

TEST(SignPlace, BlankBeforeZeroAndPositiveMinusBeforeNegative) {
  EXPECT_EQ(signPlace(30), " 30");
  EXPECT_EQ(signPlace(0), " 0");
  EXPECT_EQ(signPlace(-5), "-5");
  EXPECT_EQ(signPlace(-32768), "-32768");
}

// Reading stops at the first character that cannot continue the number, so "12.3.4" gives 12.3;
// with no digits read, as in "- 3" or full-width "１２", the value is 0.
TEST(NumericValue, ReadsTheNumberAtTheStartOfATextAndIgnoresTheRest) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"10", 10},    {"  12", 12}, {"-20", -20}, {"+7", 7},         {"10.9", 10.9},
      {"15abc", 15}, {"abc", 0},   {"", 0},      {".5", 0.5},       {"12.3.4", 12.3},
      {"- 3", 0},    {"１２", 0},  {"1 2", 1},   {"120", 120},      {"29.99999999999999999", 30},
      {"12.", 12},   {".", 0},     {"-", 0},     {"  -7.5x", -7.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numericValue(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace zenbrio
