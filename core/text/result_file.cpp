/*
 * Names a picture's result and turns its grid of characters into the bytes to be stored or
 * printed. The grid first becomes one string per line, which is then encoded in code page 932 or
 * joined as UTF-8.
 */
#include "core/text/result_file.h"

namespace zenbrio {

std::string resultName(const std::string& pictureName, std::string_view kind) {
  const std::size_t dot = pictureName.rfind('.');
  // Without a dot, rfind gives npos and substr keeps the whole name; "a.b.png" gives "a.b.txt".
  return pictureName.substr(0, dot) + "." + std::string(kind);
}

std::vector<std::string> textLines(const CellText& text) {
  std::vector<std::string> lines(static_cast<std::size_t>(text.lines()));
  for (int i = 0; i < text.lines(); ++i)
    for (int j = 0; j < text.chars(); ++j) lines[static_cast<std::size_t>(i)] += text.value(i, j);
  return lines;
}

std::optional<std::string> codePage932Bytes(const std::vector<std::string>& lines,
                                            const CodePage932& codePage) {
  std::string bytes;
  for (const std::string& text : lines) {
    const std::optional<std::string> line = codePage.encode(text);
    // One line that cannot be encoded discards everything, so a caller never gets a partial
    // result.
    if (!line) return std::nullopt;
    bytes += *line;
    bytes += "\r\n";
  }
  return bytes;
}

std::string utf8Bytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\n";
  return bytes;
}

std::optional<std::string> resultFileBytes(const CellText& text, const CodePage932& codePage) {
  return codePage932Bytes(textLines(text), codePage);
}

}  // namespace zenbrio
