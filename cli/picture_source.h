#pragma once

#include <optional>
#include <string>

#include "platform/picture/picture_bytes.h"

namespace zenbrio::cli {

// A picture's bytes, or why they cannot be had: a missing file, one that may not be opened,
// or standard input beyond the largest picture taken. A folder or a special file is left to
// the decoders, which refuse it as unreadable.
struct PictureSource {
  PictureBytes bytes;
  std::optional<std::string> refusal;
};

PictureSource pictureFile(const std::string& path);

// Standard input, read as the picture is decoded; at most as many bytes held as the largest
// picture's pixels take. The same stream every time: `readOnce` of the first call, that no other
// picture of the run reads it again, holds for the run.
PictureSource standardInput(bool readOnce);

// Whether standard input, as its only picture, is of no kind the program takes: told from its
// first bytes, before anything else of the run is done.
bool standardInputIsOtherKind();

}  // namespace zenbrio::cli
