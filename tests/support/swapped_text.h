#pragma once

#include <string>

namespace zenbrio::test {

// `text` with every `a` turned into `b` and every `b` into `a`, read left to right: the text of
// a two-tone picture with its tone turned round.
inline std::string swapped(const std::string& text, const std::string& a, const std::string& b) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, a.size(), a) == 0)
      out += b, at += a.size();
    else if (text.compare(at, b.size(), b) == 0)
      out += a, at += b.size();
    else
      out += text[at++];
  }
  return out;
}

}  // namespace zenbrio::test
