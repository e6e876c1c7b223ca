#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zenbrio {

// A lines x characters array sized to the grid of one conversion. Reads outside it give the
// empty value, so a preview that redraws after the grid has changed never reads past the end.
template <typename T>
class CellGrid {
 public:
  void resize(int lines, int chars) {
    lines_ = lines > 0 ? lines : 0;
    chars_ = chars > 0 ? chars : 0;
    cells_.assign(static_cast<std::size_t>(lines_) * static_cast<std::size_t>(chars_), T{});
  }
  int lines() const { return lines_; }
  int chars() const { return chars_; }
  bool contains(int line, int column) const {
    return line >= 0 && column >= 0 && line < lines_ && column < chars_;
  }
  T& at(int line, int column) { return cells_[index(line, column)]; }
  T value(int line, int column) const {
    return contains(line, column) ? cells_[index(line, column)] : T{};
  }

 private:
  std::size_t index(int line, int column) const {
    return static_cast<std::size_t>(line) * static_cast<std::size_t>(chars_) +
           static_cast<std::size_t>(column);
  }
  int lines_ = 0;
  int chars_ = 0;
  std::vector<T> cells_;
};

// The converted text: one character (UTF-8) per cell.
using CellText = CellGrid<std::string>;

}  // namespace zenbrio
