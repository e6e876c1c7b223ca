#pragma once

#include <string>
#include <string_view>

#include "core/charset/code_page_932.h"
#include "core/database/char_data_base.h"

namespace zenbrio {

// What keeps a text of one's own characters from making a database.
enum class OwnCharsFault {
  None,
  NotFullWidth,  // a character that is no full-width character of JIS X 0208
  Repeated,      // a character given twice
  TooFew,        // fewer than MinCharCount
  TooMany,       // more than CharCapacity
};

struct OwnCharList {
  OwnCharsFault fault = OwnCharsFault::None;
  std::string character;  // the character at fault, for the first two faults
  // The characters in JIS order, as the groups' lists are, so that the same characters in any
  // order make the same database; their ink not measured yet.
  CharDataBase list;
};

// The character list of a UTF-8 text of characters, each a full-width character of JIS X 0208
// (rows 1 to 8 and 16 to 84), given once.
OwnCharList ownCharList(std::string_view utf8, const CodePage932& codePage);

// The file name of the database of a list: "chars-", 16 hexadecimal digits drawn from its
// characters, ".dat". Another list gets another name, but for a one in 2^64 chance.
std::string ownCharsFileName(const CharDataBase& list);

}  // namespace zenbrio
