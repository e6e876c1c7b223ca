#include "core/text/number_forms.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace zenbrio {

std::string signPlace(long long value) {
  // The sign's place first, then the digits appended: prepending to the digits' string makes
  // GCC 12 warn of an overlapping copy that cannot happen.
  std::string text(1, value < 0 ? '-' : ' ');
  text += value < 0 ? std::to_string(-(value + 1) + 1ULL) : std::to_string(value);
  return text;
}

namespace {

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Digits with at most one decimal point, read in one correctly rounded step. Where the
// standard library has no floating-point from_chars (the WebAssembly build's), the C library's
// strtod reads them: the module never changes its "C" locale, so "." stays the decimal point.
double digitsValue(std::string_view digits) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  double value = 0.0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
  return value;
#else
  return std::strtod(std::string(digits).c_str(), nullptr);
#endif
}

}  // namespace

double numericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  double sign = 1.0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = -1.0;
    ++i;
  }
  // Only the digits and one decimal point are the number; they are read in one correctly
  // rounded step, whatever the locale.
  const std::size_t start = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  const bool whole = i > start;
  if (i < text.size() && text[i] == '.') {
    const std::size_t point = i++;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (!whole && i == point + 1) return 0.0;
  } else if (!whole) {
    return 0.0;
  }
  return sign * digitsValue(text.substr(start, i - start));
}

}  // namespace zenbrio
