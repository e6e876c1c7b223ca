/*
 * Prints the table of code page 932 as comma-separated decimal numbers, one row a line.
 */
#include "tools/web_data/code_page_table.h"

#include "core/charset/table_code_page_932.h"

namespace zenbrio::web {

std::string codePageTableSource(const CodePage932& codePage) {
  std::string source = "// Made by zenbrio-web-data from the C library's code page 932.\n";
  int column = 0;
  for (const uint16_t point : codePageTable(codePage)) {
    // Counting before the test ends the line after a row's last cell.
    source += std::to_string(point) + (++column % JisCellsPerRow == 0 ? ",\n" : ",");
  }
  return source;
}

}  // namespace zenbrio::web
