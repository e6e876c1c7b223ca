#include "cli/picture_fit.h"

#include "cli/language.h"
#include "core/refusal/conversion_refusal.h"

namespace zenbrio::cli {

std::string unreadableText() {
  return said(Refusal::Unreadable);
}

std::string refusalText(PictureRefusal refusal) {
  // Bytes of no kind the command takes are told apart by the caller; the rest are unreadable.
  if (refusal == PictureRefusal::TooLarge) return said(Refusal::TooLarge);
  return unreadableText();
}

std::optional<std::string> fitRefusal(int width, int height, int target) {
  const std::optional<RefusalReason> refusal = conversionRefusal(width, height, target);
  if (!refusal) return std::nullopt;
  return said(*refusal);
}

}  // namespace zenbrio::cli
