#pragma once

#include <string>

namespace zenbrio::cli {

// One line on standard error: "zenbrio-convert: <subject>: <text>". Lines from several
// threads never mix, and a progress line being shown is cleared first.
void tell(const std::string& subject, const std::string& text);
// One line on standard error: "zenbrio-convert: <text>", the same way.
void tellLine(const std::string& text);
// Text of whole lines, line ends included, on standard error the same way.
void tellText(const std::string& text);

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
