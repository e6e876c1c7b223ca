#include "core/text/result_file.h"

#include "core/charset/utf8.h"

namespace zenbrio {

namespace {

std::string lineText(const CellText& text, int line) {
  std::string characters;
  for (int j = 0; j < text.chars(); ++j) characters += text.value(line, j);
  return characters;
}

}  // namespace

std::string resultName(const std::string& pictureName) {
  const std::optional<std::size_t> extension = startOfLast(pictureName, 3);
  if (!extension) return pictureName + ".txt";
  return pictureName.substr(0, *extension) + "txt";
}

std::optional<std::string> resultFileBytes(const CellText& text, const CodePage932& codePage) {
  std::string bytes;
  for (int i = 0; i < text.lines(); ++i) {
    const std::optional<std::string> line = codePage.encode(lineText(text, i));
    if (!line) return std::nullopt;
    bytes += *line;
    bytes += "\r\n";
  }
  return bytes;
}

std::string resultUtf8Bytes(const CellText& text) {
  std::string bytes;
  for (int i = 0; i < text.lines(); ++i) bytes += lineText(text, i) + "\n";
  return bytes;
}

}  // namespace zenbrio
