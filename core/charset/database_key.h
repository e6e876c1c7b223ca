#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/charset/char_groups.h"

namespace zenbrio {

// The mark of optional group k (0 to 6) in a database key.
std::string_view groupMark(int k);

// The file name of a selection's database: one mark or "＊" per optional group, then ".dat".
std::string dataBaseFileName(const GroupChecks& checks);

// The groups whose marks stand at their places in a file name; nothing else of it is read.
std::array<bool, GroupCount> groupsOfName(std::string_view name);

// How the selection dialog names a database file: "第一水準漢字" and the groups of its marks.
std::string describeDataBaseName(std::string_view name);

}  // namespace zenbrio
