#pragma once

#include <string>
#include <vector>

namespace zenbrio {

// Every reason a picture, a file or a setting is refused, each with one message. The window
// and the page show the Japanese text; the command shows the English one through its
// catalogue, which gives the same Japanese text under a Japanese locale.
enum class Refusal {
  UnknownKind,
  Unreadable,
  TooLarge,
  NarrowerThanMinimum,
  TooTall,
  TooWide,
  NarrowerThanTarget,    // width, target
  LowerThanCell,         // height
  TargetOutOfRange,      // lowest, highest
  BrightnessOutOfRange,  // lowest, highest
  FileNotFound,
  CannotOpen,
  VideoOnlyInCommand,
  OutputNotFolder,  // path
  CannotMakeFolder,
  CannotSaveResult,
  SameResultName,
  DataBaseUnreadable,
  DataBaseNotSaved,
  TooLargeForPage,  // the page's limit in units of 10000 pixels
  LayoutsUnreadable,
  InvalidSettings,
};

// The two texts of a refusal. "%s" stands for each of its values in turn.
struct RefusalTexts {
  const char* english;
  const char* japanese;
};
RefusalTexts refusalTexts(Refusal refusal);

// A refusal with its values (sizes, a path), in the order its texts take them.
struct RefusalReason {
  Refusal refusal;
  std::vector<std::string> values;
};

// A text with each "%s" replaced by the next value.
std::string filledIn(const char* pattern, const std::vector<std::string>& values);

// The Japanese message of a refusal.
std::string japaneseText(const RefusalReason& reason);

}  // namespace zenbrio
