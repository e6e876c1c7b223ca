#pragma once

#include <optional>
#include <string>

#include "core/charset/code_page_932.h"
#include "core/grid/cell_grid.h"

namespace zenbrio {

// The name of a picture's result file: the picture's name without its last three characters,
// followed by "txt" (cat.jpg gives cat.txt, cat.jpeg cat.jtxt). A name of fewer than three
// characters has nothing to replace and keeps itself whole before ".txt".
std::string resultName(const std::string& pictureName);

// The result file: every line's characters in code page 932, each line ended by CR LF.
// Nothing when a character has no code in the code page.
std::optional<std::string> resultFileBytes(const CellText& text, const CodePage932& codePage);

// The same text in UTF-8 for a shell: each line ended by LF, no byte-order mark.
std::string resultUtf8Bytes(const CellText& text);

}  // namespace zenbrio
