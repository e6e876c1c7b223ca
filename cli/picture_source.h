#pragma once

#include <optional>
#include <string>

namespace zenbrio::cli {

// Why a picture file is refused before any decoder sees it: missing, not to be opened, or of a
// kind other than BMP, JPEG, GIF and PNG by its first bytes. Nothing for a file worth
// decoding; a folder, a special file and a file too short to tell its kind are left to the
// decoders, which refuse them as unreadable.
std::optional<std::string> sourceRefusal(const std::string& path);

// Standard input read into memory, up to the largest picture taken, as a file of its own
// that can be read by path; it lives until the process ends.
struct StandardInput {
  std::string path;  // empty when refused
  std::optional<std::string> refusal;
};
StandardInput readStandardInput();

}  // namespace zenbrio::cli
