#include "core/database/database_soundness.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zenbrio {

bool inkInOrder(const CharDataBase& dataBase) {
  return std::is_sorted(dataBase.CharDots.begin(), dataBase.CharDots.end());
}

bool isDataBaseOf(const CharDataBase& dataBase, const GroupChecks& checks,
                  const CodePage932& codePage) {
  if (!inkInOrder(dataBase)) return false;
  std::vector<std::string> expected = formCharList(checks, codePage).CharList;
  std::vector<std::string> found = dataBase.CharList;
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  return found == expected;
}

}  // namespace zenbrio
