#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/charset/code_page_932.h"
#include "core/grid/cell_grid.h"

namespace zenbrio {

// The name of a picture's result: the picture's name without its extension (the text from its
// last dot on), then "." and the kind (cat.jpg and cat.jpeg give cat.txt, cat gives cat.txt).
std::string resultName(const std::string& pictureName, std::string_view kind = "txt");

// Every line's characters joined, one UTF-8 text per line, without line ends.
std::vector<std::string> textLines(const CellText& text);

// Lines in code page 932, each ended by CR LF. Nothing when a character has no code in the
// code page; escapes and other ASCII pass as they are.
std::optional<std::string> codePage932Bytes(const std::vector<std::string>& lines,
                                            const CodePage932& codePage);

// Lines in UTF-8 for a shell: each ended by LF, no byte-order mark.
std::string utf8Bytes(const std::vector<std::string>& lines);

// The result file: every line's characters in code page 932, each line ended by CR LF.
std::optional<std::string> resultFileBytes(const CellText& text, const CodePage932& codePage);

}  // namespace zenbrio
