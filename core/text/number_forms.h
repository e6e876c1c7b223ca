#pragma once

#include <string>
#include <string_view>

namespace zenbrio {

// Digits preceded by a blank, or by the minus sign of a negative number: " 30", "-5", " 0".
std::string signPlace(long long value);

// The number at the start of a text: leading blanks skipped, an optional sign, "." as the
// decimal point; reading stops at the first character that cannot continue the number, and a
// text that begins with no number is 0 ("15abc" is 15, "abc" and "" are 0).
double numericValue(std::string_view text);

}  // namespace zenbrio
