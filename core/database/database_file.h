#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/charset/code_page_932.h"
#include "core/database/char_data_base.h"

namespace zenbrio {

// The file of a database: one number per line in sign-place form with a trailing
// blank and CR LF: CharCount, DotsMax, DotsMin, then code and ink of each character, the code
// being its Shift-JIS code as a signed 16-bit number. Nothing when a character has no
// double-byte code.
std::optional<std::string> charDataBaseBytes(const CharDataBase& dataBase,
                                             const CodePage932& codePage);

// The database of a file, or nothing when it ends early, holds more than blank lines after its
// declared pairs, holds a line that is no number or does not fit its width, declares fewer than 11
// or more than 6699 characters, a code that is no double-byte character, a negative ink, or a
// DotsMax and DotsMin that are not the largest and smallest ink of its characters. Codes are read
// modulo 65536; blanks around the digits are optional.
std::optional<CharDataBase> parseCharDataBase(std::string_view bytes, const CodePage932& codePage);

}  // namespace zenbrio
