#include "core/text/number_forms.h"

#include <cctype>
#include <charconv>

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
  double value = 0.0;
  std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
  return sign * value;
}

}  // namespace zenbrio
