#include "cli/language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

#include "cli/executable_folder.h"

namespace zenbrio::cli {

namespace {

constexpr const char* Domain = "zenbrio-convert";

// The catalogues: where ZENBRIO_LOCALEDIR says, else beside the executable as installed (the
// build lays them out the same way, so that a run from the build tree finds them too).
std::string catalogueFolder() {
  const char* given = std::getenv("ZENBRIO_LOCALEDIR");
  if (given && given[0]) return given;
  return executableFolder() + "/" + ZENBRIO_LOCALE_FROM_BIN;
}

// The locale asked for the messages, as the C library reads the environment.
std::string_view messagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && value[0]) return value;
  }
  return {};
}

}  // namespace

void chooseLanguage() {
  // A Japanese locale that this machine lacks still asks for Japanese: the catalogue is found
  // through LANGUAGE under the built-in UTF-8 locale.
  if (!std::setlocale(LC_MESSAGES, "") && messagesLocale().starts_with("ja")) {
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    const char* language = std::getenv("LANGUAGE");
    if (!language || !language[0]) setenv("LANGUAGE", "ja", 1);
  }
  bindtextdomain(Domain, catalogueFolder().c_str());
  bind_textdomain_codeset(Domain, "UTF-8");
}

std::string said(const char* english) {
  return dgettext(Domain, english);
}

std::string said(const char* english, const std::vector<std::string>& values) {
  return filledIn(dgettext(Domain, english), values);
}

std::string said(const RefusalReason& reason) {
  return filledIn(dgettext(Domain, refusalTexts(reason.refusal).english), reason.values);
}

std::string said(Refusal refusal) {
  return said(RefusalReason{.refusal = refusal, .values = {}});
}

}  // namespace zenbrio::cli
