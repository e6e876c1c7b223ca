#pragma once

#include <string>

namespace zenbrio::cli {

// The usage shown by --help.
std::string helpText();

// "zenbrio-convert " and the version.
std::string versionText();

}  // namespace zenbrio::cli
