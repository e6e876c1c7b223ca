#include "core/result_file.h"

namespace zenbrio {

namespace {

bool continuesCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// The byte where the last `count` characters of a UTF-8 text begin, or nothing when the text
// holds fewer characters.
std::optional<std::size_t> startOfLast(const std::string& text, int count) {
  std::size_t start = text.size();
  for (int k = 0; k < count; ++k) {
    if (start == 0) return std::nullopt;
    --start;
    while (start > 0 && continuesCharacter(text[start])) --start;
  }
  return start;
}

std::string lineText(const WorkingState& state, int line) {
  std::string text;
  for (int j = 0; j < state.NumChar; ++j) text += state.CellText.value(line, j);
  return text;
}

}  // namespace

std::string resultName(const std::string& pictureName) {
  const std::optional<std::size_t> extension = startOfLast(pictureName, 3);
  if (!extension) return pictureName + ".txt";
  return pictureName.substr(0, *extension) + "txt";
}

std::optional<std::string> resultFileBytes(const WorkingState& state, const CodePage932& codePage) {
  std::string bytes;
  for (int i = 0; i < state.NumLine; ++i) {
    const std::optional<std::string> line = codePage.encode(lineText(state, i));
    if (!line) return std::nullopt;
    bytes += *line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace zenbrio
