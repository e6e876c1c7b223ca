#pragma once

#include "platform/picture/frame_source.h"
#include "platform/picture/picture_bytes.h"

namespace zenbrio {

// How many frames a GIF holds, up to `most`, counted by skipping over their data: 0 when the
// bytes are no GIF or break before the first frame.
int gifFrameCount(const PictureBytes& bytes, int most);

// The frames of an animated GIF through giflib, each composed on the logical screen over what
// the frames before it left, as a browser shows them: a frame's transparent pixels let the
// screen show through, and after its delay the frame's rectangle is left as it is, cleared to
// the background or given back what it covered, as its disposal says. The first frame is the
// picture that openPicture() decodes. A delay below 20 ms is taken as 100 ms, as browsers take
// it; the loop count of the NETSCAPE2.0 block is the number of plays after the first (0: for
// ever), and without that block the frames play once. Only the screen, the rectangle a frame
// gives back and one line of indexes are held.
OpenedFrames openGifFrames(const PictureBytes& bytes);

}  // namespace zenbrio
