#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zenbrio::cli {

// One line on standard error: "zenbrio-convert: <subject>: <text>". Lines from several
// threads never mix, and a progress line being shown is cleared first. On a terminal narrower
// than the line, a subject that is a path is named by its file name alone, and what is still
// too wide is wrapped at the terminal's width.
void tell(const std::string& subject, const std::string& text);
// One line on standard error: "zenbrio-convert: <text>", the same way.
void tellLine(const std::string& text);
// Text of whole lines, line ends included, on standard error the same way.
void tellText(const std::string& text);

// The lines said on standard error while it is a terminal, wrapped lines counted as they stand.
int linesOnTerminal();

// A line cut into lines of at most `columns` columns (a full-width character takes two), at a
// space where there is one, else between any two characters.
std::vector<std::string> wrappedLine(const std::string& line, int columns);
// How many columns a text takes.
int columnsOf(std::string_view text);

// The progress line of a batch, rewritten in place: "12/480 cat.jpg". Shown only when
// standard error is a terminal.
class ProgressLine {
 public:
  ProgressLine(bool wanted, int total);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void done(const std::string& picture);

 private:
  int total_;
  int done_ = 0;
};

}  // namespace zenbrio::cli
