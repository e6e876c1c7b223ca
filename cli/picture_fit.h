#pragma once

#include <optional>
#include <string>

#include "cli/terminal_target.h"
#include "cli/text_box.h"
#include "core/picture/picture_refusal.h"

namespace zenbrio::cli {

// The target characters per line of each picture: the one given, or the largest whose grid
// fits the box given or else the terminal the text goes to, or DefaultTarget.
struct PictureTarget {
  int given = 0;  // 0: none given
  std::optional<TerminalSize> terminal;
  std::optional<TextBox> box;

  int of(int width, int height) const {
    if (given > 0) return given;
    if (box) return boxTarget(*box, width, height);
    return terminal ? terminalTarget(*terminal, width, height) : DefaultTarget;
  }
};

// The run's text for a picture file that cannot be decoded.
std::string unreadableText();

// Why a picture its decoder did not take is refused: unreadable or broken, or too large.
std::string refusalText(PictureRefusal refusal);

// Why a decoded picture of that size cannot be converted at the target, in the run's
// language, or nothing when it can.
std::optional<std::string> fitRefusal(int width, int height, int target);

}  // namespace zenbrio::cli
