#pragma once

#include <string>
#include <vector>

#include "core/charset/char_groups.h"
#include "core/charset/code_page_932.h"
#include "core/database/char_data_base.h"

namespace zenbrio {

// Whether the ink never falls from one character to the next, as every build sorts it.
bool inkInOrder(const CharDataBase& dataBase);

// Whether a database is the whole one of a selection: its characters are exactly the
// selection's, each once, in ink order. A file edited by a single code (into another valid
// character) or by two entries swapped out of order is not.
bool isDataBaseOf(const CharDataBase& dataBase, std::vector<std::string> characters);
bool isDataBaseOf(const CharDataBase& dataBase, const GroupChecks& checks,
                  const CodePage932& codePage);

}  // namespace zenbrio
