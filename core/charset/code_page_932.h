#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zenbrio {

// Code page 932 (Shift-JIS) as the core needs it. The platform provides the converter; the
// core never knows how it is done.
class CodePage932 {
 public:
  virtual ~CodePage932() = default;

  // The UTF-8 character of a double-byte code (lead byte << 8 | trail byte), or nothing when
  // the code is not a double-byte character of the code page.
  virtual std::optional<std::string> decodeDoubleByte(uint16_t code) const = 0;

  // The code page 932 bytes of a UTF-8 text, or nothing when a character has no code.
  virtual std::optional<std::string> encode(std::string_view utf8) const = 0;
};

}  // namespace zenbrio
