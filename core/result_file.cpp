/*
 * Names the text file that goes with a picture and turns the working state's grid of cell texts
 * into its bytes, line by line in code page 932.
 */
#include "core/result_file.h"

#include "core/utf8.h"

namespace zenbrio {

namespace {

std::string lineText(const WorkingState& state, int line) {
  std::string text;
  for (int j = 0; j < state.NumChar; ++j) text += state.CellText.value(line, j);
  return text;
}

}  // namespace

std::string resultName(const std::string& pictureName) {
  const std::optional<std::size_t> extension = startOfLast(pictureName, 3);
  // The dot is kept from the name: an offset of 4 turns "cat.bmp" into "cat.txt".
  if (!extension) return pictureName + ".txt";
  return pictureName.substr(0, *extension) + "txt";
}

std::optional<std::string> resultFileBytes(const WorkingState& state, const CodePage932& codePage) {
  std::string bytes;
  for (int i = 0; i < state.NumLine; ++i) {
    const std::optional<std::string> line = codePage.encode(lineText(state, i));
    // One line that cannot be encoded gives up the whole result; a state without lines gives empty
    // bytes instead.
    if (!line) return std::nullopt;
    bytes += *line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace zenbrio
