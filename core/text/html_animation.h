#pragma once

#include <string>

#include "core/text/html_page.h"

namespace zenbrio {

// One offline page that plays the texts of a moving picture's frames, each for its own time,
// with a button that pauses and plays again: the page of htmlPage() with one pre element per
// frame, all but the one showing hidden, and a few lines of script. Without script it shows
// the first frame.
class HtmlAnimation {
 public:
  // `plays`: how many times the frames play; 0 for ever.
  HtmlAnimation(const HtmlPageStyle& style, int plays);

  // The next frame, shown for `seconds`; its colours as the style asks for them.
  void add(const CellText& text, const CellColours* colours, double seconds);
  std::string finish();

 private:
  std::string page_;
  int frames_ = 0;
  int plays_ = 0;
};

// The captions of the page's button.
constexpr const char* PauseCaption = "一時停止";
constexpr const char* PlayCaption = "再生";

}  // namespace zenbrio
