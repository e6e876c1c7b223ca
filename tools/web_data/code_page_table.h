#pragma once

#include <string>

#include "core/charset/code_page_932.h"

namespace zenbrio::web {

// C++ source of the table of code page 932 that TableCodePage932 takes: the code point of each
// row and cell of JIS X 0208, 0 where the code page has no character.
std::string codePageTableSource(const CodePage932& codePage);

}  // namespace zenbrio::web
