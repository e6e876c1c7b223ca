/*
 * Compares a database with a selection as two sorted lists, once its stored ink counts prove to be
 * in order.
 */
#include "core/database/database_soundness.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zenbrio {

bool inkInOrder(const CharDataBase& dataBase) {
  return std::is_sorted(dataBase.CharDots.begin(), dataBase.CharDots.end());
}

bool isDataBaseOf(const CharDataBase& dataBase, std::vector<std::string> characters) {
  if (!inkInOrder(dataBase)) return false;
  std::vector<std::string> found = dataBase.CharList;
  std::sort(characters.begin(), characters.end());
  std::sort(found.begin(), found.end());
  // Both lists are sorted copies, so order no longer matters, but a missing, extra or repeated
  // character still makes them differ.
  return found == characters;
}

bool isDataBaseOf(const CharDataBase& dataBase, const GroupChecks& checks,
                  const CodePage932& codePage) {
  return isDataBaseOf(dataBase, formCharList(checks, codePage).CharList);
}

}  // namespace zenbrio
