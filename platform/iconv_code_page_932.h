#pragma once

#include "core/charset/code_page_932.h"

namespace zenbrio {

// Code page 932 through the C library's own converter (glibc iconv, "CP932").
class IconvCodePage932 final : public CodePage932 {
 public:
  std::optional<std::string> decodeDoubleByte(uint16_t code) const override;
  std::optional<std::string> encode(std::string_view utf8) const override;
};

// The one converter of the program.
const CodePage932& codePage932();

}  // namespace zenbrio
