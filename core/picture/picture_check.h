#pragma once

#include <cstdint>
#include <string_view>

#include "core/picture/picture_kind.h"
#include "core/picture/picture_refusal.h"

namespace zenbrio {

// What a whole picture file's bytes tell before any decoder sees them, for a caller whose
// decoder fills in what a cut-off or broken file lacks without a word (a browser's): the kind,
// whether the data is all there, and the size the file declares. BMP and GIF are walked as
// pictureLayout walks them, and a BMP's run-length data must stay inside its rows; a PNG's
// chunks must be whole with right checksums up to its end chunk; a JPEG's segments and scans
// must run up to its end marker.
struct PictureCheck {
  PictureKind kind = PictureKind::Unknown;
  PictureRefusal refusal = PictureRefusal::None;
  // The picture's size as the program decodes it.
  int64_t width = 0;
  int64_t height = 0;
  // The largest size the file declares, which a decoder may take room for: a GIF's screen.
  int64_t declaredWidth = 0;
  int64_t declaredHeight = 0;
};
PictureCheck checkPicture(std::string_view bytes);

// A side of a GIF's picture: its logical screen's, unless the screen is far larger than the
// first frame, as Qt does not believe it then: the picture ends with the frame.
int64_t gifBelievedSide(int64_t screen, int64_t offset, int64_t side);

}  // namespace zenbrio
