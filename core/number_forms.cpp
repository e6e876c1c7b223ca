/*
 * Turns integers into text with a sign column and reads the leading decimal number out of a text.
 */
#include "core/number_forms.h"

#include <cctype>

namespace zenbrio {

std::string signPlace(long long value) {
  // Adding 1 before negating keeps the lowest long long from overflowing: -5 goes to -4, 4, then
  // 5.
  if (value < 0) return "-" + std::to_string(-(value + 1) + 1ULL);
  return " " + std::to_string(value);
}

namespace {

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

// Reading stops at the first character that does not fit: "12abc" gives 12, no digits give zero.
double numericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  double sign = 1.0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = -1.0;
    ++i;
  }
  double value = 0.0;
  for (; i < text.size() && isDigit(text[i]); ++i) value = value * 10.0 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && isDigit(text[i]); ++i, scale /= 10.0)
      value += (text[i] - '0') * scale;
  }
  return sign * value;
}

}  // namespace zenbrio
