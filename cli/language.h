#pragma once

#include <string>
#include <vector>

#include "core/refusal/refusal.h"

namespace zenbrio::cli {

// Chooses the language of the run's messages from the locale: Japanese under a "ja" locale,
// English otherwise. Called once, before anything is said.
void chooseLanguage();

// A message of the command in the run's language, from its English text.
std::string said(const char* english);
// The same with each "%s" replaced by the next value.
std::string said(const char* english, const std::vector<std::string>& values);
// A refusal in the run's language.
std::string said(const RefusalReason& reason);
std::string said(Refusal refusal);

}  // namespace zenbrio::cli
