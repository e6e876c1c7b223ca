#pragma once

#include <string_view>

namespace zenbrio {

// Whether the bytes of a BMP, JPEG or GIF file hold all the data of their (first) picture.
// Picture decoders fill what a cut-off file lacks and report success, so a truncated file is
// told apart here by its own structure. Bytes of any other kind are left to the decoder.
bool pictureDataComplete(std::string_view bytes);

}  // namespace zenbrio
